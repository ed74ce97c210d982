// The detail pages under the catalogue list: the general data, the preparation notes, and
// the four lists of the current row (diagnoses, package shares, parts, SUS data), each
// open only while its page shows.
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/procedures/xServicos.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// Shows and edits the data that hangs from the current row of Servicos. criaDataSetsDetalhes has
// to run first, because criaDetalhes hands its data sources to the grids and ligaRegrasDetalhes
// attaches validation, defaults and commits to its datasets. From then on PageControl2Change
// decides which queries are open as the user moves between pages. The datasets share one
// transaction, and a posted change is committed at once instead of waiting for the catalogue row
// to be saved.
const char* const kCotas[] = {"DIARIA", "TAXA", "MEDICAMENTO", "MATERIAL", "CONTRASTE", "OPME", "HONORARIO"};

// Commits the whole transaction, not just this dataset's change: other work pending on the same
// transaction is made permanent with it.
void confirma(db::DataSet& ds) { ds.transaction()->commitWork(); }

// After a change of the parts: the list read again, back on the same row.
void confirmaEVolta(db::DataSet& ds, const QVariant& indice, int linha)
{
    confirma(ds);
    ds.reopen();
    // A null INDICE, passed after a delete, or a row no longer found falls back to the old
    // position, capped at the new count: with row 3 deleted out of 3, the cursor goes to row 2.
    if (indice.isNull() || !ds.locate(QStringLiteral("INDICE"), indice))
        ds.setRecNo(std::min(linha, ds.recordCount()));
}

}  // namespace

void TCad_Servicos::criaDataSetsDetalhes()
{
    // Without Dados the datasets are still created, with no database, so the grids and rules that
    // refer to them have valid pointers.
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    // The dataset and source are taken by reference to the member pointers, so each call fills two
    // members; the form owns both objects.
    auto cria = [&](db::DataSet*& ds, db::DataSource*& fonte, const char* nome, QStringList linhas) {
        ds = new db::DataSet(banco, transacao, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines(linhas);
        fonte = new db::DataSource(ds, this);
    };
    // Diagnoses hang from the procedure code and fee table, not from CODIGOSERV; the parameters
    // carry the names of the Servicos fields they follow. The left join keeps a diagnosis whose
    // code is not in CID.
    cria(CIDProc, DataSource4, "CIDProc",
         {QStringLiteral("select C.*, D.DESCR from CIDPROC C left join CID D on D.CID10 = C.CID10"),
          QStringLiteral("where C.CODIGOAMB = :A_CODAMB and C.TABELA = :TABELA order by C.CID10")});
    CIDProc->setUpdateTable(QStringLiteral("CIDPROC"), QStringLiteral("INDICE"));
    CIDProc->setMasterSource(DataSource1);
    cria(ServPacote, xServPacote, "ServPacote",
         {QStringLiteral("select * from SERVICOSPACOTE where CODIGOSERV = :CODIGOSERV")});
    ServPacote->setUpdateTable(QStringLiteral("SERVICOSPACOTE"), QStringLiteral("CODIGOSERV"));
    ServPacote->setMasterSource(DataSource1);
    cria(ServicosParte, xServicosParte, "ServicosParte",
         {QStringLiteral("select * from SERVICOSPARTE where CODIGOSERV = :CODIGOSERV order by INDICE")});
    ServicosParte->setUpdateTable(QStringLiteral("SERVICOSPARTE"), QStringLiteral("INDICE"));
    ServicosParte->setMasterSource(DataSource1);
    // No master source here: CODPROC is two catalogue fields joined together, which
    // reabreProcedimentos has to supply.
    cria(Procedimentos, xProcedimento, "Procedimentos",
         {QStringLiteral("select ID, CODIGO, CODPROC, NOME, PRD_SRV, PRD_CLF from PROCEDIMENTO where CODPROC = :CODPROC")});
    Procedimentos->setUpdateTable(QStringLiteral("PROCEDIMENTO"), QStringLiteral("ID;CODIGO;CODPROC;NOME"));
    cria(ProcedimentoRegistro, xProcedimentoRegistro, "ProcedimentoRegistro",
         {QStringLiteral("select * from PROCEDIMENTO_REGISTRO where COD_PROCEDIMENTO = :CODIGO order by CODIGO")});
    ProcedimentoRegistro->setUpdateTable(QStringLiteral("PROCEDIMENTO_REGISTRO"),
                                         QStringLiteral("COD_PROCEDIMENTO;CODIGO"));
    // Follows Procedimentos instead of the catalogue: :CODIGO is the CODIGO of the current
    // procedure, matched with COD_PROCEDIMENTO, and not this table's own CODIGO.
    ProcedimentoRegistro->setMasterSource(xProcedimento);
}

void TCad_Servicos::criaDetalhes()
{
    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto pagina = [this](const QString& legenda, const char* nome) {
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        PageControl2->addTab(p, legenda);
        return p;
    };
    tsGeral = pagina(QStringLiteral("Geral"), "tsGeral");
    tsOrientacao = pagina(QStringLiteral("Orientação"), "tsOrientacao");
    TabSheet3 = pagina(QStringLiteral("CID-10"), "TabSheet3");
    TabPacote = pagina(QStringLiteral("Pacote"), "TabPacote");
    tsOutrasInf = pagina(QStringLiteral("Outras Informações"), "tsOutrasInf");

    criaGeral();
    criaOrientacao();

    auto grade = [](QWidget* pag, db::DataSource* fonte, const char* nome) {
        auto* g = new ui::DBGrid(fonte, pag);
        g->setObjectName(QString::fromLatin1(nome));
        (new QVBoxLayout(pag))->addWidget(g);
        return g;
    };
    DBGrid6 = grade(TabSheet3, DataSource4, "DBGrid6");
    DBGrid6->addColumn(QStringLiteral("CID10")).ellipsis = true;
    DBGrid6->addColumn(QStringLiteral("TABELA"));
    DBGrid6->addColumn(QStringLiteral("DESCR"), QStringLiteral("Descrição do CID"));
    // The diagnosis column's button opens the same lookup as F1.
    DBGrid6->onEllipsis = [this](ui::DBGrid&, const QString&) { ProcuraCid(); };
    DBGrid10 = grade(TabPacote, xServPacote, "DBGrid10");
    for (const char* c : kCotas)
        DBGrid10->addColumn(QString::fromLatin1(c));
    DBGrid10->addColumn(QStringLiteral("TotalPacote"), QStringLiteral("Total"));
    // Side by side: the three lists share the page's width, not its height.
    auto* outras = new QHBoxLayout(tsOutrasInf);
    DBGrid12 = new ui::DBGrid(xServicosParte, tsOutrasInf);
    DBGrid12->setObjectName(QStringLiteral("DBGrid12"));
    DBGrid12->addColumn(QStringLiteral("NOME"));
    DBGrid13 = new ui::DBGrid(xProcedimento, tsOutrasInf);
    DBGrid13->setObjectName(QStringLiteral("DBGrid13"));
    // CODPROC and NOME belong to the key that Procedimentos uses to write a row back, so only the
    // two PRD columns are open to typing.
    DBGrid13->addColumn(QStringLiteral("CODPROC")).readOnly = true;
    DBGrid13->addColumn(QStringLiteral("NOME")).readOnly = true;
    DBGrid13->addColumn(QStringLiteral("PRD_SRV"));
    DBGrid13->addColumn(QStringLiteral("PRD_CLF"));
    DBGrid14 = new ui::DBGrid(xProcedimentoRegistro, tsOutrasInf);
    DBGrid14->setObjectName(QStringLiteral("DBGrid14"));
    DBGrid14->addColumn(QStringLiteral("CODIGO"));
    for (QWidget* w : {DBGrid12, DBGrid13, DBGrid14})
        outras->addWidget(w);

    // Connected last because QTabWidget already emits currentChanged when its first page is added,
    // when the other page pointers it is compared with are not yet set.
    connect(PageControl2, &QTabWidget::currentChanged, this, ui::guard([this](int) { PageControl2Change(); }));
}

void TCad_Servicos::ligaRegrasDetalhes()
{
    CIDProc->addField(QStringLiteral("CID10"), db::FieldType::String, 4).onValidate = [this](db::Field& f) {
        if (CIDProc->state() == db::State::Browse)
            return;
        const QString cid = f.asString().trimmed();
        // An empty code passes unchecked; only a typed one must exist in CID.
        if (cid.isEmpty())
            return;
        // The coalesce tells two cases apart: a code without description gives an empty text and
        // is accepted, while null is left to mean that the code does not exist.
        const QVariant descricao =
            Dados->ValorSQL(QStringLiteral("select coalesce(DESCR, '') from CID where CID10 = :CID10"),
                            {{QStringLiteral("CID10"), cid}});
        if (descricao.isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Cid-10 não cadastrado."));
        CIDProc->field(QStringLiteral("DESCR")).setValue(descricao);
    };
    CIDProc->addField(QStringLiteral("DESCR"), db::FieldType::String, 60);
    // Fills the two columns the query filters on; without them the new diagnosis would not belong
    // to the current procedure's list.
    CIDProc->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOAMB")).setValue(Servicos->field(QStringLiteral("A_CODAMB")).value());
        ds.field(QStringLiteral("TABELA")).setValue(Servicos->field(QStringLiteral("TABELA")).value());
    };
    CIDProc->afterPost = confirma;
    CIDProc->afterDelete = confirma;

    db::Field& total =
        ServPacote->addField(QStringLiteral("TotalPacote"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    total.displayFormat = QStringLiteral("#,##0.00");
    // The total is worked out from the seven shares and not stored: DIARIA 100 and TAXA 20 with
    // the rest at 0 give 120. A share added to kCotas enters the grid, the defaults and this sum
    // together.
    ServPacote->onCalcFields = [](db::DataSet& ds) {
        double soma = 0;
        for (const char* c : kCotas)
            soma += ds.field(QString::fromLatin1(c)).asFloat();
        ds.field(QStringLiteral("TotalPacote")).setValue(soma);
    };
    ServPacote->onNewRecord = [this](db::DataSet& ds) {
        for (const char* c : kCotas)
            ds.field(QString::fromLatin1(c)).setValue(0);
        // Only a catalogue row of type "X" passes its key to the new share row; for other types
        // CODIGOSERV is not filled here.
        if (Servicos->field(QStringLiteral("A_TIPO")).asString() == QLatin1String("X"))
            ds.field(QStringLiteral("CODIGOSERV")).setValue(Servicos->field(QStringLiteral("CODIGOSERV")).value());
    };
    ServPacote->afterPost = confirma;
    ServPacote->afterDelete = confirma;

    ServicosParte->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOSERV")).setValue(Servicos->field(QStringLiteral("CODIGOSERV")).value());
    };
    // The key and position are read before the list is reopened, since reopening moves the cursor.
    ServicosParte->afterPost = [](db::DataSet& ds) {
        confirmaEVolta(ds, ds.field(QStringLiteral("INDICE")).value(), ds.recNo());
    };
    ServicosParte->afterDelete = [](db::DataSet& ds) { confirmaEVolta(ds, QVariant(), ds.recNo()); };

    Procedimentos->afterPost = confirma;
    ProcedimentoRegistro->afterPost = confirma;
}

// Must be called again whenever the catalogue row changes while the page shows, as no master link
// does it. GRUPOSUS "03" and A_CODAMB "01010010" look for CODPROC "0301010010".
void TCad_Servicos::reabreProcedimentos()
{
    Procedimentos->close();
    Procedimentos->param(QStringLiteral("CODPROC"))
        .setValue(Servicos->active() ? Servicos->field(QStringLiteral("GRUPOSUS")).asString() +
                                           Servicos->field(QStringLiteral("A_CODAMB")).asString()
                                     : QString());
    Procedimentos->open();
}

void TCad_Servicos::PageControl2Change()
{
    QWidget* atual = PageControl2->currentWidget();
    if (atual == TabSheet3)
        CIDProc->open();
    else
        CIDProc->close();
    if (atual == TabPacote) {
        if (!ServPacote->active())
            ServPacote->open();
    } else {
        ServPacote->close();
    }
    if (atual == tsOutrasInf) {
        ServicosParte->reopen();
        // Master before detail: ProcedimentoRegistro takes its parameter from the row
        // Procedimentos has just loaded. Closing goes the other way round.
        reabreProcedimentos();
        ProcedimentoRegistro->reopen();
    } else {
        ServicosParte->close();
        ProcedimentoRegistro->close();
        Procedimentos->close();
    }
}

void TCad_Servicos::ProcuraCid()
{
    const auto editando = [this] {
        return CIDProc->state() == db::State::Edit || CIDProc->state() == db::State::Insert;
    };
    if (!editando() || !Consulta)
        return;
    Consulta->Label3->setText(QStringLiteral("CID10"));
    // The state is tested again because the edit may have ended while the lookup was open; a
    // choice is written only into a row still being edited.
    if (Consulta->ShowCid10() == 1 && editando())
        CIDProc->field(QStringLiteral("CID10")).setValue(Consulta->CID10());
}
