// "Controle de Recibos": the receipts of one privately paid attendance (table RECIBO). The
// form creates the first receipt for the attendance's net amount, splits the amount into
// further receipts (by card through TIncFormaPagto, or by editing), applies the cash or
// employee discount, deletes receipts with a reason, settles promissory notes and prints
// each receipt or note, singly or all at once.
//
// Files by concern: xControleRecibos.cpp (screen and opening), xControleRecibosRegras.cpp
// (defaults and checks of the list), xControleRecibosComandos.cpp (deletion, discounts,
// settlement, search, audit, closing), xControleRecibosImpressao.cpp (the prints).
#pragma once

#include <QDialog>
#include <memory>

#include "platform/util/Currency.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TIncFormaPagto;
class TNotaPromissoria;
class TRelReciboC;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class EntryForm;
}  // namespace ui

class TControleRecibos : public QDialog {
    Q_OBJECT
public:
    explicit TControleRecibos(QWidget* parent = nullptr);
    ~TControleRecibos() override;

    // Set by the opener before showing the form.
    int codigopac = 0;
    int NumeroCPS = 0;
    QLineEdit* w_NomePaciente;   // payer name ("Recebi de")
    QLineEdit* w_titular;        // holder name ("Titular")
    QLineEdit* w_CpfCnpj;        // payer's CPF or CNPJ, digits only
    // The value of the receipt when its edit began; 0 for a new one.
    util::Currency antigovalor;

    std::unique_ptr<db::DataSet> Recibo;          // the attendance's active and settled receipts
    std::unique_ptr<db::DataSet> RecibosTotais;   // every receipt of the attendance
    std::unique_ptr<db::DataSource> xRecibo, xRecibosTotais;

    QTabWidget* PageControl1;
    ui::EntryForm* Cadastro;   // the receipts grid, the edit buttons and the state label
    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar;
    ui::DBGrid* Grade;
    ui::DBGrid* GradeTotais;
    ui::DBEdit* w_Valor;
    ui::DBEdit* w_Referente;
    ui::DBEdit* w_Data;
    QLabel* w_Indice;
    QLabel* Extenso;          // the value in words under "a importância de"
    QLabel* Cabecalho1;       // the header preview: company name
    QLabel* Cabecalho2;       // "CNPJ " + the company's CNPJ
    QCheckBox* cbTitular;     // "Remover nome do Paciente do Recibo"
    QCheckBox* cb2Via;        // "2ª via"
    QPushButton* BitBtn1;     // " + Forma de Pagamento"
    QPushButton* BitBtn7;     // "Desconto a vista"
    QPushButton* BitBtn9;     // "Desconto funcionário"
    QPushButton* BitBtn10;    // "Recebimento Promissória"
    QPushButton* Imprimir;
    QCheckBox* cbDireto;      // "Direto p/ Impressora" of Imprimir
    QPushButton* BitBtn11;    // "Imprimir Todos os Recibos"
    QCheckBox* cbDiretoTodos; // its "Direto p/ Impressora"
    QPushButton* BotaoNome;
    QPushButton* BotaoAuditoria;

    // Reopens the list on the attendance (the normal filter).
    void AbreRecibos(int codigocps);
    // The opening steps, run at every activation unless printing all is under way.
    void FormActivate();

    // Commands.
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void ConfirmarClick();
    void BitBtn1Click();
    void Desconto(int tag);   // 0 cash (10%), 1 employee (20%)
    void BitBtn10Click();
    void BotaoNomeClick();
    void BotaoAuditoriaClick();
    void cbTitularClick();
    void ImprimirClick();
    void BitBtn11Click();

    // The closing steps: the plan of an inpatient's treatment period, then the financial
    // export when the attendance qualifies. False when the export refused the closing.
    bool PodeFechar();

    // The total T of the attendance's receipts that are neither deleted nor settled, read
    // in `tr`; with `trava` the attendance row is locked first, so that no other
    // workstation adds a receipt between this check and the post.
    static util::Currency TotalRecibos(db::Database& banco, db::Transaction* tr, int codigocps, int codigopac,
                                       bool trava = false);
    // The attendance's net amount (CPS1.LIQUIDO) as the shared attendance holds it.
    static util::Currency Liquido();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    friend class TIncFormaPagto;
    void montaTela();
    void ligaRegras();
    void atualizaBotoes();
    void mostraExtenso(bool doSistema);
    void mostraCabecalho();
    bool atendimentoTravado() const;
    // The user's right for a change of a receipt, asked by the dataset on every way to it
    // (buttons, grid keys, the settlement); the form's own steps pass.
    enum class Mudanca { Inclusao, Alteracao, Exclusao };
    void exigeDireito(Mudanca mudanca);
    // Rules of the list (xControleRecibosRegras.cpp).
    void ReciboBeforeInsert();
    void ReciboNewRecord();
    void ReciboBeforeEdit();
    void ReciboBeforePost();
    void ReciboAfterPost();
    void FORMAPValidate(const QString& forma);
    // Prints (xControleRecibosImpressao.cpp); false when the print failed.
    bool imprimeRecibo(bool direto, bool segundaVia, const QString& mensagemErro);
    bool imprimeNota(bool direto, bool atualizaSituacao, const QString& mensagemErro);

    util::Currency valorProposto_;
    bool valorVazio_ = false;
    bool ativacaoSuspensa_ = false;
    bool direitoControlado_ = false;
    int passoDoSistema_ = 0;                          // the form's own insert or edits run
    Mudanca edicao_ = Mudanca::Alteracao;             // what the edit now starting is for
    std::unique_ptr<TIncFormaPagto> IncFormaPagto;
    std::unique_ptr<TRelReciboC> RelReciboC;
    std::unique_ptr<TNotaPromissoria> NotaPromissoria;
};

// The receipts control of the attendance the shared Dados.CPS1 stands on, as the
// attendance record opens it: created once per owner window, filled from the attendance,
// its patient and its first receipt, shown modally (without an owner, made for this use).
void AbreControleRecibos(QWidget* dono);
