// The catalogue's datasets, the activation with the user's rights, the choice of the fee
// table, the code range, the title sort and the state of the record buttons.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "billing/catalogue/xBotoesRegistro.h"
#include "billing/catalogue/lists/xDestinoTab1.h"
#include "billing/catalogue/xDigitosCodigo.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "billing/catalogue/procedures/xPactuacao.h"

#include <QVBoxLayout>
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace {

// Handed to DireitosDoPrograma in FormActivate as the name whose rights are looked up. It works as
// a key and not just a caption, so changing the text changes which rights apply.
const QString kPrograma = QStringLiteral("Cadastro de Procedimentos");
// Group and code joined into one string for comparing. Each part goes through coalesce because
// null || text is null in SQL, which would drop the row from each comparison. Group '04' with code
// '01010017' gives '0401010017'; a null group leaves '01010017'. The result is text, so it
// compares character by character and not as a number.
const QString kCodigoCompleto = QStringLiteral("coalesce(S.GRUPOSUS, '') || coalesce(S.A_CODAMB, '')");

// Positions of the four SQL lines of Servicos as laid out in criaDataSets. reabreServicos and
// abreServicosOnde overwrite lines Faixa and Ordem by these numbers, so the enum and the list of
// lines must change together.
enum LinhaServicos { Selecao, Condicao, Faixa, Ordem };

}  // namespace

// Builds the datasets with their SQL and owner but opens none of them. They are opened later by
// FormActivate, w_TabelaExit and PageControl1Change. Without Dados they are still created, with a
// null connection, so the pointers can be used.
void TCad_Servicos::criaDataSets()
{
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    auto cria = [&](db::DataSet*& ds, const char* nome, QStringList linhas) {
        ds = new db::DataSet(banco, transacao, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines(linhas);
    };

    // The empty third line holds the place of Faixa; without it the order by would move up and be
    // overwritten by the range. The test against '' leaves out rows that have neither group nor
    // code, whatever condition is added later.
    cria(Servicos, "Servicos",
         {QStringLiteral("select S.* from SERVICOS S"),
          QStringLiteral("where S.TABELA = :TABELA and ") + kCodigoCompleto + QStringLiteral(" <> ''"), QString(),
          QStringLiteral("order by S.GRUPOSUS, S.A_CODAMB")});
    // Edits made through Servicos are written to SERVICOS by the key CODIGOSERV, so two rows with
    // the same code or name stay distinct.
    Servicos->setUpdateTable(QStringLiteral("SERVICOS"), QStringLiteral("CODIGOSERV"));
    DataSource1 = new db::DataSource(Servicos, this);

    cria(TabelaHon, "TabelaHon",
         {QStringLiteral("select T.*, (select first 1 M.A_NOME from MOEDASTAB M where M.MOEDAS = T.MOEDA) as NOMEMOEDA"),
          QStringLiteral("from TABELAHON T where coalesce(T.DESATIVATAB, '') <> 'N'"),
          QStringLiteral("order by T.DESCRICAO")});
    xTabelas = new db::DataSource(TabelaHon, this);
    cria(MoedasTab, "MoedasTab", {QStringLiteral("select * from MOEDASTAB")});
    cria(Contabil, "Contabil", {QStringLiteral("select CODIGO, NOME from CONTABIL order by NOME")});
    cria(MatColeta, "MatColeta", {QStringLiteral("select INDICE, NOME from MATCOLETA order by NOME")});
    cria(TissTabelas, "TissTabelas", {QStringLiteral("select CODIGO, DESCRICAO from TISS15 order by DESCRICAO")});
    // TABELA appears twice but is one named parameter, set once in PageControl1Change. An
    // agreement is listed if it uses the fee table in either of the two columns.
    cria(Convenio, "Convenio",
         {QStringLiteral("select CONVENIO, A_NOME, LIBERADO from CONVENIO"),
          QStringLiteral("where TABHON = :TABELA or TABTAXA = :TABELA order by A_NOME")});
    xConvenio = new db::DataSource(Convenio, this);
    xContabil = new db::DataSource(Contabil, this);
    xMatColeta = new db::DataSource(MatColeta, this);
    xTissTabelas = new db::DataSource(TissTabelas, this);
    xTabelas->onDataChange = [this](db::DataSource&, db::Field*) { xTabelasDataChange(); };
    criaDataSetsDetalhes();
}

// The current record of TabelaHon decides which fee table is in use, not the combo. Zero means
// there is none, and w_TabelaExit and EscolheTabela treat it that way.
int TCad_Servicos::tabelaAtual() const
{
    if (!TabelaHon->active() || TabelaHon->isEmpty())
        return 0;
    return TabelaHon->field(QStringLiteral("NUMERO")).asInteger();
}

// True only for an explicit 'N' in PERMIT_INS_PROC. A null, an empty value or another letter gives
// false, and so does a closed or empty TabelaHon.
bool TCad_Servicos::tabelaPadrao() const
{
    return TabelaHon->active() && !TabelaHon->isEmpty() &&
           TabelaHon->field(QStringLiteral("PERMIT_INS_PROC")).asString() == QLatin1String("N");
}

bool TCad_Servicos::SuperUsuario() const { return Dados && Dados->UsuarioLogado() == 1; }

// Works in a fixed order: rights, lookup lists, fee tables, then the table to show. The first
// activation takes the first table of the list; later ones go back to the table in use before, if
// it is still listed.
void TCad_Servicos::FormActivate()
{
    // The super user gets all three rights without a lookup. EstadoMudou later combines direitos_
    // with the dataset state, so the rights must be stored here and not just applied to the
    // buttons.
    if (SuperUsuario()) {
        direitos_ = {true, true, true};
    } else {
        direitos_ = DireitosDoPrograma(kPrograma);
        Incluir->setEnabled(direitos_.incluir);
        Alterar->setEnabled(direitos_.alterar);
        Excluir->setEnabled(direitos_.excluir);
        // Without both rights (or without a rights row) a whole table may not be copied.
        BotaoCopia->setEnabled(direitos_.incluir && direitos_.alterar);
        BotaoAbrir->setEnabled(direitos_.incluir && direitos_.alterar);
    }
    for (db::DataSet* ds : {TissTabelas, Contabil, MatColeta})
        ds->reopen();
    // Both values are taken before the reopen, which can move TabelaHon to another record, and
    // before PrimeiraVez is cleared below.
    const bool primeira = PrimeiraVez;
    const int antes = tabelaAtual();
    TabelaHon->reopen();
    // Clearing and filling a combo changes its current index, so its signals stay blocked until
    // the end of the method; otherwise handlers could run on a half-filled list.
    const QSignalBlocker bloqueio(w_Tabela);
    w_Tabela->clear();
    for (TabelaHon->first(); !TabelaHon->eof(); TabelaHon->next())
        w_Tabela->addItem(TabelaHon->field(QStringLiteral("DESCRICAO")).asString(),
                          TabelaHon->field(QStringLiteral("NUMERO")).asInteger());
    // With tables 3, 7 and 9 listed and 7 in use before, 7 is kept; if 7 has gone, 3 is taken. An
    // empty list gives 0, which makes EscolheTabela close Servicos.
    int numero = w_Tabela->count() ? w_Tabela->itemData(0).toInt() : 0;
    if (!primeira && w_Tabela->findData(antes) >= 0)
        numero = antes;
    PrimeiraVez = false;
    // Cleared before EscolheTabela, whose path ends in reabreServicos. That method reads both
    // edits, so an old range would narrow the new list.
    w_Busca1->clear();
    w_Busca2->clear();
    EscolheTabela(numero);
    BitBtn6->setVisible(ValorParametro("RelServicosLabCodBarra") == QLatin1String("S"));
}

// Brings the combo, TabelaHon and Servicos to the same fee table. An unknown number gives index
// -1, so the combo shows no choice and Servicos is closed instead of keeping the rows of another
// table.
void TCad_Servicos::EscolheTabela(int numero)
{
    {
        const QSignalBlocker bloqueio(w_Tabela);
        w_Tabela->setCurrentIndex(w_Tabela->findData(numero));
    }
    if (numero == 0 || !TabelaHon->locate(QStringLiteral("NUMERO"), numero)) {
        Servicos->close();
        return;
    }
    // The same two steps as a choice by hand, in the same order: the click handler positions
    // TabelaHon and sets the heading, then the exit handler loads the rows of that table.
    w_TabelaClick();
    w_TabelaExit();
}

void TCad_Servicos::w_TabelaClick()
{
    // With nothing chosen in the combo, TabelaHon stays on its present record.
    if (w_Tabela->currentIndex() >= 0)
        TabelaHon->locate(QStringLiteral("NUMERO"), w_Tabela->currentData());
    // PADRAO '8' changes only the heading of column CH. The fieldName stays as it is, so sorting
    // by that column still produces a valid order by.
    const bool sus = TabelaHon->field(QStringLiteral("PADRAO")).asString() == QLatin1String("8");
    for (const auto& c : DBGrid1->columns())
        if (c->fieldName == QLatin1String("CH"))
            c->title = sus ? QStringLiteral("BPA") : QStringLiteral("Hon");
    DBGrid1->viewport()->update();
}

void TCad_Servicos::xTabelasDataChange()
{
    // The event is set up in criaDataSets and can fire while the label does not exist yet.
    if (!xTextoSADT)
        return;
    // A closed or empty TabelaHon gives an empty string, which matches none of the three values
    // below, so the label is hidden.
    const QString padrao = TabelaHon->active() && !TabelaHon->isEmpty()
                               ? TabelaHon->field(QStringLiteral("PADRAO")).asString()
                               : QString();
    xTextoSADT->setVisible(padrao == QLatin1String("5") || padrao == QLatin1String("6") ||
                           padrao == QLatin1String("9"));
}

// Loads the rows of the current fee table and shows its currency. The sort direction returns to
// ascending, while the column in ColunaOrdem is kept from the previous table.
void TCad_Servicos::w_TabelaExit()
{
    if (tabelaAtual() == 0)
        return;
    SentidoOrdem.clear();
    reabreServicos();
    MoedasTab->reopen();
    // A table without a currency, or with one that MOEDASTAB does not hold, clears the label, so
    // the previous table's currency does not stay on screen.
    const QVariant moeda = TabelaHon->field(QStringLiteral("MOEDA")).value();
    if (!moeda.isNull() && MoedasTab->locate(QStringLiteral("MOEDAS"), moeda))
        w_Moeda->setText(QStringLiteral("Moeda -> ") + MoedasTab->field(QStringLiteral("A_NOME")).asString());
    else
        w_Moeda->clear();
}

void TCad_Servicos::CheckBox8Click()
{
    TabelaHon->close();
    TabelaHon->sql().setLine(1, CheckBox8->isChecked()
                                    ? QStringLiteral("from TABELAHON T where coalesce(T.DESATIVATAB, '') in ('S', '')")
                                    : QStringLiteral("from TABELAHON T"));
    // Makes FormActivate start from the first table of the new list instead of looking for the
    // previous one.
    PrimeiraVez = true;
    FormActivate();
}

// Rebuilds the range and order lines from the search edits and the sort fields, then opens
// Servicos for the current fee table. It also undoes the narrowing done by abreServicosOnde, so
// the bulk edits finish with it.
void TCad_Servicos::reabreServicos()
{
    // Each bound is optional: with only the first filled the range is open upwards, with only the
    // second open downwards. The comparison is by text, so with '20' as upper bound the code
    // '20101010' falls outside, as it sorts after '20'.
    const QString inicio = DigitosDoCodigo(w_Busca1), fim = DigitosDoCodigo(w_Busca2);
    QString faixa;
    if (!inicio.isEmpty())
        faixa += QStringLiteral("and ") + kCodigoCompleto + QStringLiteral(" >= :BUSCA1 ");
    if (!fim.isEmpty())
        faixa += QStringLiteral("and ") + kCodigoCompleto + QStringLiteral(" <= :BUSCA2");
    Servicos->close();
    Servicos->sql().setLine(Faixa, faixa);
    const auto& colunas = DBGrid1->columns();
    // A column number outside the grid falls back to column 0, because at() throws on it. The
    // number can also come from the fee-table grids of page "Manutenção", which share MudaOrdem.
    const int coluna = ColunaOrdem >= 0 && ColunaOrdem < int(colunas.size()) ? ColunaOrdem : 0;
    // The order comes from the grid's own fixed columns, never from typed text.
    QString ordem = QStringLiteral("order by S.") + colunas.at(std::size_t(coluna))->fieldName;
    if (!SentidoOrdem.isEmpty())
        ordem += QLatin1Char(' ') + SentidoOrdem;
    // Group and code settle the order among equal values. DESC applies to the chosen column alone,
    // as in "order by S.A_NOME DESC, S.GRUPOSUS, S.A_CODAMB".
    ordem += QStringLiteral(", S.GRUPOSUS, S.A_CODAMB");
    Servicos->sql().setLine(Ordem, ordem);
    // Parameters are set after the SQL lines, since BUSCA1 and BUSCA2 exist only when their
    // condition was added to the text.
    Servicos->param(QStringLiteral("TABELA")).setValue(tabelaAtual());
    if (!inicio.isEmpty())
        Servicos->param(QStringLiteral("BUSCA1")).setValue(inicio);
    if (!fim.isEmpty())
        Servicos->param(QStringLiteral("BUSCA2")).setValue(fim);
    Servicos->open();
}

// The condition continues the where line, so it must start with "and", and parametros must give a
// value for each name it uses. Servicos stays narrowed afterwards; the caller has to run
// reabreServicos to bring the list back.
void TCad_Servicos::abreServicosOnde(int tabela, const QString& condicao, const QVariantMap& parametros)
{
    Servicos->close();
    Servicos->sql().setLine(Faixa, condicao);
    // The key at the end fixes the order of rows with equal group and code, so a caller that takes
    // the first match gets the same one each time.
    Servicos->sql().setLine(Ordem, QStringLiteral("order by S.GRUPOSUS, S.A_CODAMB, S.CODIGOSERV"));
    Servicos->param(QStringLiteral("TABELA")).setValue(tabela);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        Servicos->param(it.key()).setValue(it.value());
    Servicos->open();
}

void TCad_Servicos::SpeedButton1Click()
{
    // With no range typed the search becomes a full reset, which also empties LabeledEdit1 and
    // leaves the focus where it was.
    if (DigitosDoCodigo(w_Busca1).isEmpty() && DigitosDoCodigo(w_Busca2).isEmpty()) {
        SpeedButton4Click();
        return;
    }
    SentidoOrdem.clear();
    reabreServicos();
    DBGrid1->setFocus();
}

void TCad_Servicos::SpeedButton4Click()
{
    // The edits are emptied before the reload because reabreServicos reads them. The sort column
    // survives; only its direction goes back to ascending.
    w_Busca1->clear();
    w_Busca2->clear();
    LabeledEdit1->clear();
    SentidoOrdem.clear();
    reabreServicos();
}

// A second click on the same column turns the order round and a new column starts ascending:
// clicks on 2, 2, 2 and 5 end as DESC or ascending in turn, then ascending on 5. It only changes
// the fields; the caller reloads the data.
void TCad_Servicos::MudaOrdem(int coluna)
{
    if (coluna == ColunaOrdem)
        SentidoOrdem = SentidoOrdem.isEmpty() ? QStringLiteral("DESC") : QString();
    else
        SentidoOrdem.clear();
    ColunaOrdem = coluna;
}

void TCad_Servicos::DBGrid1TitleClick(int coluna)
{
    MudaOrdem(coluna);
    reabreServicos();
}

void TCad_Servicos::EstadoMudou()
{
    // While CopiandoTabela is set the buttons and the state text stay as they were, whatever the
    // dataset goes through.
    if (CopiandoTabela)
        return;
    const db::State s = Servicos->state();
    // Only Browse counts as navigating, so a closed dataset disables the record buttons and, not
    // being in Edit or Insert, the confirm and cancel buttons too.
    const bool navegando = s == db::State::Browse;
    for (QPushButton* b : {Button1, Button2, Button3, Button4, BotaoAuditoria, Imprimir})
        b->setEnabled(navegando);
    // State and right must both allow the action; a right alone does not enable a button during an
    // edit.
    Incluir->setEnabled(navegando && direitos_.incluir);
    Alterar->setEnabled(navegando && direitos_.alterar);
    Excluir->setEnabled(navegando && direitos_.excluir);
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    Estado->setText(TextoEstadoRegistro(s));
}

void TCad_Servicos::DadosMudaram(db::Field*)
{
    if (!CopiandoTabela && Servicos->active()) {
        const QString tipo = Servicos->field(QStringLiteral("A_TIPO")).asString();
        // The type combo, bound to the row's type, shows its caption (or nothing) by itself.
        if (PageControl1->currentIndex() != 0)
            update();
        if (Servicos->state() == db::State::Browse)
            mostraCorDaLinha(*Servicos);
        // The package page needs type 'X' and the parameter set to 'S'. The && looks the parameter
        // up only for 'X' rows, which spares the call on the others.
        PageControl2->setTabVisible(PageControl2->indexOf(TabPacote),
                                    tipo == QLatin1String("X") &&
                                        ValorParametro("detalheValorPacote") == QLatin1String("S"));
    }
    // The procedures are reloaded only while their page is in front, so moving through the list
    // does not cost a reload on the other pages.
    if (PageControl2->currentWidget() == tsOutrasInf)
        reabreProcedimentos();
}

void TCad_Servicos::BotaoAuditoriaClick()
{
    // Turns a user code into a name. A null or blank code returns an empty name without a query,
    // and so does a code not found in USUARIOS; the message then shows the caption alone.
    auto nome = [](const QVariant& codigo) {
        if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
            return QString();
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        q.setSql(QStringLiteral("select A_NOME from USUARIOS where CODIGO = :CODIGO"));
        q.param(QStringLiteral("CODIGO")).setValue(codigo.toString().trimmed().toInt());
        q.execute();
        const QString n = q.next() ? q.value(0).toString() : QString();
        q.close();
        return n;
    };
    const QString inclusao = QStringLiteral("Responsável pela inclusão: ") +
                             nome(Servicos->field(QStringLiteral("CODIGO")).value()) +
                             QStringLiteral("\rData da Inclusão: ") +
                             Servicos->field(QStringLiteral("DATA1")).asString();
    // A null A_CODIGO means no change was recorded, so the message ends with the inclusion data.
    if (Servicos->field(QStringLiteral("A_CODIGO")).isNull()) {
        ui::Dialogs::information(inclusao);
        return;
    }
    ui::Dialogs::information(inclusao + QStringLiteral("\rResponsável pela Ult. Alteração: ") +
                             nome(Servicos->field(QStringLiteral("A_CODIGO")).value()) +
                             QStringLiteral("\rData da Alteração: ") +
                             Servicos->field(QStringLiteral("DATA2")).asString() +
                             QStringLiteral("\rValor CH Antigo: ") +
                             Servicos->field(QStringLiteral("CH_ANTIGO")).asString());
}

void TCad_Servicos::PageControl1Change()
{
    // The fee tables of the maintenance page stay open only while it is shown. The active() test
    // limits the closing to the moment of leaving, as both datasets are closed afterwards.
    if (PageControl1->currentWidget() == TelaManutencao)
        TelaManutencaoEnter();
    else if (TabOrigem->active() || TabDestino->active())
        TelaManutencaoExit();
    // The parameter is set between close and open, so the agreements are read for the table
    // current at this moment. On the other pages the dataset is kept closed.
    if (PageControl1->currentWidget() == TabSheet1) {
        Convenio->close();
        Convenio->param(QStringLiteral("TABELA")).setValue(tabelaAtual());
        Convenio->open();
    } else {
        Convenio->close();
    }
    if (PageControl1->currentWidget() == tsImportExcel)
        tsImportExcelShow();
    if (PageControl1->currentWidget() == TabSheet4)
        TabSheet4Show();
    if (PageControl1->currentWidget() == TSPactuacao) {
        // The page is built on the first visit and kept; later visits only run Abre. It works on
        // the same Servicos and state label as the list, and TSPactuacao is its parent.
        if (!PaginaPactuacao) {
            PaginaPactuacao = new TPaginaPactuacao(*Servicos, *Estado, direitos_, TSPactuacao);
            PaginaPactuacao->ConveniosDaTabela = Convenio;
            (new QVBoxLayout(TSPactuacao))->addWidget(PaginaPactuacao);
        }
        PaginaPactuacao->Abre();
    }
}

void TCad_Servicos::ActImprimirExecute()
{
    // Created once and reused for later listings.
    if (!DestinoTab1)
        DestinoTab1 = new TDestinoTab1(this);
    VerificaAcesso(QStringLiteral("Listagem de Tabela AMB"), 3, 8, 2, QStringLiteral("T"));
    // Dados has its own TabelaHon, separate from this form's dataset, so it is moved to the same
    // fee table before the dialog is shown.
    if (Dados->TabelaHon && Dados->TabelaHon->active())
        Dados->TabelaHon->locate(QStringLiteral("NUMERO"), tabelaAtual());
    DestinoTab1->EscolheTabela(tabelaAtual());
    ui::Modal::exec(*DestinoTab1);
}
