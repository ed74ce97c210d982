// "Prescrição Modelo": the prescriptions a professional names and offers for copying
// (0: to every professional), by attendance kind; edited in place in the list.
#pragma once

#include "platform/ui/EntryForm.h"

class QMdiArea;
class QMdiSubWindow;

class TCad_PrescricaoPadrao : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_PrescricaoPadrao(QWidget* parent = nullptr);
    ~TCad_PrescricaoPadrao() override;

    // The kept window: created on first use, afterwards maximised again.
    static void Mostra(QMdiArea& area);
    static TCad_PrescricaoPadrao* Instancia();
    // Reopens the models with the rights of the program.
    void FormActivate();

    void include() override;

    db::DataSet* PrescricaoModelo = nullptr;
    db::DataSource* XPrescricaoModelo = nullptr;

private:
    QMdiSubWindow* janela_ = nullptr;
};
