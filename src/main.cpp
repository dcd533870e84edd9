/*
 * Makes a missing form layout a start-up error, then runs Form1.
 */
#include "toolkit/application.h"
#include "unit1.h"

int main()
{
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
