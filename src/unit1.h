#pragma once

#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/timer.h"

#include <cstdint>

class TForm1 : public TForm {
public:
    TButton *Button1;
    TButton *Button2;
    TEdit *Edit1;
    TEdit *Edit2;
    TImage *Image1;
    TLabel *Label1;
    TLabel *Label2;
    TTimer *Timer1;
    TTimer *Timer2;

    explicit TForm1(TComponent *Owner);

    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    // A house with one, two or three windows; (X, Y) is the top-left corner of its walls.
    void Dom1(std::int32_t X, std::int32_t Y);
    void Dom2(std::int32_t X, std::int32_t Y);
    void Dom3(std::int32_t X, std::int32_t Y);
    void Timer1Timer(TObject *Sender);
    void Timer2Timer(TObject *Sender);

private:
    void HouseBody(std::int32_t X, std::int32_t Y);
    void Window(std::int32_t WX, std::int32_t WY);
};

extern TForm1 *Form1;

// The house run: this tick's position, the number of houses and of windows asked for,
// and the ticks done since the run started.
extern std::int32_t X, Y, N, M, P;

// The wipe sweep: the column the next tick paints white, and the top row of the sweep line.
extern std::int32_t XZ, YZ;
