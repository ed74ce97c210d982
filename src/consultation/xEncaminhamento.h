// "Encaminhamento": the referral of the current attendance, the specialty it is sent to
// and the reason, written into the attendance itself.
#pragma once

#include <QDialog>

class QPushButton;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBLookupComboBox;
class DBMemo;
}  // namespace ui

class TEncaminhamento : public QDialog {
    Q_OBJECT
public:
    explicit TEncaminhamento(TDados& dados, QWidget* parent = nullptr);

    ui::DBLookupComboBox* w_Especialidade;   // ESPECIALIDADE
    ui::DBMemo* w_Motivo;                    // "Motivo": MOTIVOENCAMINHAMENTO
    QPushButton *Salvar, *Cancelar;
    db::DataSet* Especialidades;             // the active specialties that take referrals

    void FormActivate();
    void SalvarClick();
    void CancelarClick();

    // The desk's dialog, created on first use owned by `dono`.
    static TEncaminhamento& Instancia(TDados& dados, QWidget* dono);
    static void Destroi();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDados& dados_;
    db::DataSource* xEspecialidades_;
};
