// "Impressão de Receita" / "Receita de Óculos": the distance prescription for glasses of
// the attendance the window was opened for, stored as a row of CPSOFTALMO (its columns
// mapped as the print and the stored rows expect) and printed from the typed values.
// Every showing starts a new row; the earlier ones stay stored.
#pragma once

#include <QDialog>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class QPushButton;
class TDados;

namespace ui {
class DBComboBox;
class DBEdit;
class DBMemo;
}  // namespace ui

class TImprimirOculos : public QDialog {
    Q_OBJECT
public:
    // The one window, made at first use and kept by `dono`.
    static TImprimirOculos& Instancia(TDados& dados, QWidget* dono);

    TImprimirOculos(TDados& dados, QWidget* parent = nullptr);
    ~TImprimirOculos() override;

    db::DataSet* ReceitaOculos;        // CPSOFTALMO, the row being typed
    db::DataSource* xReceitaOculos;
    // Rows "OD" (right eye) and "OE" (left eye).
    ui::DBEdit *w_EsfericoOD, *w_EsfericoOE;       // ESF: REFRACAOOD / REFRACAOOE
    ui::DBEdit *w_CilindricoOD, *w_CilindricoOE;   // CIL: ACUIDADEOD / ACUIDADEOE
    ui::DBEdit *w_EixoOD, *w_EixoOE;               // EIXO: BIOMETRIAOD / BIOMETRIAOE
    ui::DBEdit *w_DNPOD, *w_DNPOE;                 // DNP / DNP1
    ui::DBEdit* w_Adicao;                          // "Adição": ADICAO
    ui::DBComboBox* w_Retorno;                     // "OBS - Retornar em ": OBS
    ui::DBMemo* w_Observacoes;                     // "Observações": OBS2
    QPushButton *Gravar, *Cancelar, *Imprimir;

    // A new row for the main data module's current attendance, then modal.
    void Mostra();
    void GravarClick();
    void CancelarClick();
    void ImprimirClick();

    void reject() override;   // closing the window drops the row being typed

private:
    void ReceitaOculosAfterPost(db::DataSet& ds);
    TDados& dados_;
    QVariant codigocps_;
};
