// "Formulário para Solicitação de Medicamentos Não Padronizados": the requests of
// non-standard drugs of one prescription, one per drug, and their print. Made once by the
// prescription window and kept; the rights are those of the program that opens it.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QToolButton;
class TDados;
class TSoliciMedic;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBEdit;
class DBMemo;
class EntryForm;
}  // namespace ui

class TProdNPadrao : public QDialog {
    Q_OBJECT
public:
    TProdNPadrao(TDados& dados, QWidget* dono);
    ~TProdNPadrao() override;

    int NumeroPrescricao = 0;
    QString Programa = QStringLiteral("Prescrição");

    // The requests of the prescription, newest first, and the user's rights.
    void Abre();
    // The request of that generic name (a new one when the prescription has none), with
    // the posology, stored; the list stays on it.
    void PedidoDoMedicamento(const QString& nomegen, const QString& posologia);
    // "Busca pelo Nome - F3": the request of a typed number; an empty answer brings back
    // the prescription's list.
    void BuscaCodigo();
    void Imprime();

    db::DataSet* ProdNPadrao;
    db::DataSource* xProdNPadrao;
    ui::EntryForm* Pedidos;
    ui::DBEdit* w_NomeGen;
    QToolButton* Busca;
    QPushButton* Imprimir;
    QCheckBox* DiretoImpressora;   // "Direto p/ Impressora", ticked at start
    TSoliciMedic* SoliciMedic = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ListaDaPrescricao();
    void AtualizaBotoes();
    TDados& dados_;
    bool podeIncluir_ = false;
};
