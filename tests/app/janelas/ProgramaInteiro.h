// The whole program on fresh databases, as the start-up makes it: the connections from a
// config.ini of the test's own folder, every data module, every installer, the main window
// at the size it has on a 1366x768 screen, a questionnaire in the menu, the master user
// logged in and an inpatient's attendance picked, so that the desks that need a patient
// open on it.
#pragma once

#include "workstation/listas/ListasFixture.h"

namespace janelastest {

class ProgramaInteiro : public listastest::Listas {
protected:
    void SetUp() override;
    void TearDown() override;
    // What the databases hold besides the fixture's rows, before the program starts.
    virtual void preparaInstalacao() {}
    // The main window active, as the user finds it: another window the start-up left open
    // (the patient's notice) gives the focus back. False when the window manager refused.
    bool ativaJanelaPrincipal();
};

}  // namespace janelastest
