// "FormWebService": the satisfaction-survey export of the attendance Dados.CPS1 stands on.
// Created on the first export of the run and reused; each time it is shown it runs the
// export at once (as "Executar Consulta" does) and closes itself when the export is
// complete. A failing step keeps it open with the last reply, so that the export can be
// repeated or the window closed.
#pragma once

#include <QDialog>

#include "tools/xExportacaoSolucx.h"

class QPlainTextEdit;
class QPushButton;
class QShowEvent;

class TFormWebService : public QDialog {
    Q_OBJECT
public:
    explicit TFormWebService(QWidget* parent = nullptr);

    // The save's way: created when missing, then shown modally.
    static void Mostra(QWidget* dono);
    static TFormWebService* Instancia();
    static void Destroi();

    // "Executar Consulta": the export; the form closes when it is complete.
    void Button1Click();

    QPlainTextEdit* Memo1;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    ConfiguracaoSolucx configuracao_;   // the API key is read when the form is created
};
