// Long use driven straight through the handlers, without waiting for timers: many run ticks
// with the count changing and bad texts in between, and many sweeps interleaved with presses.

#include "support/erroroutput.h"
#include "support/residentmemory.h"
#include "toolkit/canvas.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <iterator>
#include <memory>

namespace {

// A leak of even a couple of hundred bytes a tick would show as many megabytes here.
constexpr long allowedGrowthKiB = 16 * 1024;

// A fresh main window and drawing state; the bad texts' reports are expected and kept out of the output.
struct SoakFixture {
    SoakFixture()
    {
        RequireDerivedFormResource = true;
        X = Y = N = M = P = XZ = YZ = 0;
        form = std::make_unique<TForm1>(nullptr);
    }

    bool HandlerFailed() const { return !form->Notice().empty(); }

    ErrorOutputCapture errors;
    std::unique_ptr<TForm1> form;
};

} // namespace

TEST_CASE_FIXTURE(SoakFixture, "A hundred thousand run ticks")
{
    const char *counts[] = {"5", "12", "0", "-3", "abc", "", "2147483647", "3 ", "$10", "1"};
    const char *kinds[] = {"1", "2", "3", "0", "x", "4", "-1", "3"};
    form->Button1->Click();
    long before = 0;
    int drawnTicks = 0, failedTicks = 0;
    for (int tick = 0; tick < 100000; ++tick) {
        if (tick % 37 == 0)
            form->Edit1->SetText(counts[(tick / 37) % std::size(counts)]);
        if (tick % 53 == 0)
            form->Edit2->SetText(kinds[(tick / 53) % std::size(kinds)]);
        if (!form->Timer1->Enabled() || tick % 1000 == 999)
            form->Button1->Click();
        const int ticksDone = P;
        form->Timer1->Tick();
        failedTicks += HandlerFailed();
        drawnTicks += P > ticksDone;
        // A tick that went through either leaves houses owed or ends the run.
        if (!(HandlerFailed() || !form->Timer1->Enabled() || P < N)) {
            FAIL_CHECK("tick " << tick << " left the run going with nothing owed: P = " << P << ", N = " << N);
            break;
        }
        if (tick == 1000)
            before = ResidentKiB();
    }
    const long after = ResidentKiB();
    CHECK(form->Image1->Canvas()->Width() == 600);
    CHECK(form->Image1->Canvas()->Height() == 600);
    CHECK(drawnTicks > 10000);
    CHECK(failedTicks > 10000);
    MESSAGE("run ticks: " << drawnTicks << " counted, " << failedTicks << " failed; resident " << before
                          << " KiB after 1000 ticks, " << after << " KiB after 100000");
    REQUIRE(before > 0);
    CHECK(after - before < allowedGrowthKiB);
}

TEST_CASE_FIXTURE(SoakFixture, "A thousand sweeps with presses")
{
    form->Edit1->SetText("3");
    form->Edit2->SetText("3");
    long before = 0;
    for (int sweep = 0; sweep < 1000; ++sweep) {
        form->Button2->Click();
        for (int column = 0; column < 600 && form->Timer2->Enabled(); ++column) {
            form->Timer2->Tick();
            if (column % 150 == 75)
                form->Timer1->Tick();
            if (column == 300 && sweep % 7 == 3)
                form->Button1->Click(); // stops this sweep
            if (column == 450 && sweep % 11 == 5)
                form->Button2->Click(); // starts it again
        }
        const TCanvas *canvas = form->Image1->Canvas();
        if (HandlerFailed() || XZ < 0 || XZ > 600 || canvas->Width() != 600 || canvas->Height() != 600) {
            FAIL_CHECK("sweep " << sweep << ": notice \"" << form->Notice() << "\", XZ = " << XZ << ", canvas "
                                << canvas->Width() << " x " << canvas->Height());
            break;
        }
        if (sweep == 10)
            before = ResidentKiB();
    }
    const long after = ResidentKiB();
    MESSAGE("sweeps: resident " << before << " KiB after 10 sweeps, " << after << " KiB after 1000");
    REQUIRE(before > 0);
    CHECK(after - before < allowedGrowthKiB);
}
