// "Informações Adicionais": the additional AIH data of the procedure item the caller put
// into edit (Dados.CPS2): its presentation, or the OPM data of a group "07" item.
// "&Gravar" posts the item; "&Cancelar" and Esc cancel its edit.
#pragma once

#include <QDialog>

class TDados;
class QPushButton;
class QTabWidget;
class QWidget;
namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
}

class TCPSMotivoAIH : public QDialog {
    Q_OBJECT
public:
    TCPSMotivoAIH(TDados& dados, QWidget* dono);

    db::DataSource* xCPS2;
    QTabWidget* PageControl1;
    QWidget *TabSheetCompetencia, *TabSheetDadosOPME;
    ui::DBEdit* w_Competencia;   // "Competência"
    // "CNPJ do fornecedor", "N da nota fiscal", "Série", "Lote", "CNPJ do fabricante",
    // "Nº do registro anvisa": the columns the OPM dialog writes, so OPM data is kept once.
    ui::DBEdit *w_CNPJFornecedor, *w_NotaFiscal, *w_Serie, *w_Lote, *w_CNPJFabricante, *w_RegistroAnvisa;
    QPushButton* BitBtn1;   // "&Gravar"
    QPushButton* BitBtn2;   // "&Cancelar"

    // The page the dialog opens on: "Dados do OPME" or "Competência".
    void MostraPagina(bool opme);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void reject() override;

private:
    TDados& dados_;
};
