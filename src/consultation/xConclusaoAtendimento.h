// "Conclusão do Atendimento Profissional": the conduct and the discharge destination of
// the current attendance, both required before an emergency attendance is concluded.
#pragma once

#include <QDialog>
#include <QVariant>

class QLabel;
class QPushButton;
class TDados;

namespace ui {
class DBRadioGroup;
}

class TConclusaoAtendimento : public QDialog {
    Q_OBJECT
public:
    explicit TConclusaoAtendimento(TDados& dados, QWidget* parent = nullptr);

    ui::DBRadioGroup* CONDUTA;       // " Conduta "
    ui::DBRadioGroup* DESTINOALTA;   // " Destino da Alta "
    QLabel* Label1;                  // "Confirmação"
    QPushButton* Confirmar;
    QPushButton* NaoConfirmar;

    void FormShow();
    void ConfirmarClick();
    void NaoConfirmarClick();

    // The process-wide dialog, created on first use owned by `dono`.
    static TConclusaoAtendimento& Instancia(TDados& dados, QWidget* dono);
    static void Destroi();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDados& dados_;
    QVariant condutaAntes_, destinoAntes_;
};
