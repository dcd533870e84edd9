#include "unit1.h"

#include "toolkit/canvas.h"
#include "toolkit/random.h"
#include "toolkit/strtoint.h"

TForm1 *Form1 = nullptr;

std::int32_t X = 0, Y = 0, N = 0, M = 0, P = 0;
std::int32_t XZ = 0, YZ = 0;

TForm1::TForm1(TComponent *Owner)
    : TForm(Owner, "TForm1",
            Handlers<TForm1>(this,
                             {
                                 {"Button1Click", &TForm1::Button1Click},
                                 {"Button2Click", &TForm1::Button2Click},
                                 {"Timer1Timer", &TForm1::Timer1Timer},
                                 {"Timer2Timer", &TForm1::Timer2Timer},
                             })),
      Button1(Find<TButton>("Button1")),
      Button2(Find<TButton>("Button2")),
      Edit1(Find<TEdit>("Edit1")),
      Edit2(Find<TEdit>("Edit2")),
      Image1(Find<TImage>("Image1")),
      Label1(Find<TLabel>("Label1")),
      Label2(Find<TLabel>("Label2")),
      Timer1(Find<TTimer>("Timer1")),
      Timer2(Find<TTimer>("Timer2"))
{
}

void TForm1::Button1Click(TObject *)
{
    Timer2->SetEnabled(false);
    Randomize();
    TCanvas *Canvas = Image1->Canvas();
    Canvas->Brush.Color = clWhite;
    // The image's own rectangle, its whole bitmap, not the window's client area, which may be
    // smaller: the part of the picture a small window hides must not keep old houses either.
    Canvas->FillRect(Image1->ClientRect());
    Timer1->SetEnabled(true);
    P = 0;
}

void TForm1::Button2Click(TObject *)
{
    Timer2->SetEnabled(true);
    XZ = 0;
    YZ = 0;
}

void TForm1::Timer1Timer(TObject *)
{
    X = Random(475);
    Y = Random(425) + 50;
    N = StrToInt(Edit1->Text());
    M = StrToInt(Edit2->Text());
    // Only while houses are still owed: a count at or below the ticks done ends the run
    // instead of drawing without end.
    if (P < N) {
        switch (M) {
        case 1:
            Dom1(X, Y);
            break;
        case 2:
            Dom2(X, Y);
            break;
        case 3:
            Dom3(X, Y);
            break;
        }
    }
    P = P + 1;
    if (P >= N)
        Timer1->SetEnabled(false);
}

// One column of the sweep, with the pen width the last house left (1 before any house).
void TForm1::Timer2Timer(TObject *)
{
    TCanvas *Canvas = Image1->Canvas();
    Canvas->Pen.Color = clWhite;
    Canvas->Line(XZ, YZ, XZ, YZ + 600);
    XZ = XZ + 1;
    if (XZ == 600)
        Timer2->SetEnabled(false);
}

void TForm1::Dom1(std::int32_t X, std::int32_t Y)
{
    HouseBody(X, Y);
    Window(X + 25, Y + 25);
}

void TForm1::Dom2(std::int32_t X, std::int32_t Y)
{
    HouseBody(X, Y);
    Window(X + 25, Y + 25);
    Window(X + 75, Y + 25);
}

void TForm1::Dom3(std::int32_t X, std::int32_t Y)
{
    HouseBody(X, Y);
    Window(X + 25, Y + 25);
    Window(X + 75, Y + 25);
    Window(X + 25, Y + 75);
}

// Walls, roof and door: what every house has.
void TForm1::HouseBody(std::int32_t X, std::int32_t Y)
{
    TCanvas *Canvas = Image1->Canvas();
    const TColor wallColour = Random(0x1000000);

    Canvas->Brush.Color = wallColour;
    Canvas->Pen.Color = clBlack;
    Canvas->Pen.Width = 3;
    Canvas->Rectangle(X, Y, X + 125, Y + 125);

    const TPoint roof[] = {{X, Y}, {X + 50, Y - 50}, {X + 75, Y - 50}, {X + 125, Y}};
    Canvas->Polygon(roof);

    Canvas->Brush.Color = clMaroon;
    Canvas->Pen.Color = clMaroon;
    Canvas->Pen.Width = 2;
    Canvas->Rectangle(X + 75, Y + 75, X + 100, Y + 125);
}

// A round pane in a box of 25 x 25 pixels with a cross of bars: the vertical bar on the box's
// middle column (12), the horizontal one on the row below its middle (13).
void TForm1::Window(std::int32_t WX, std::int32_t WY)
{
    TCanvas *Canvas = Image1->Canvas();
    Canvas->Brush.Color = clAqua;
    Canvas->Pen.Color = clBlack;
    Canvas->Pen.Width = 2;
    Canvas->Ellipse(WX, WY, WX + 25, WY + 25);
    Canvas->Line(WX, WY + 13, WX + 25, WY + 13);
    Canvas->Line(WX + 12, WY, WX + 12, WY + 25);
}
