// The detail pages under the catalogue list: the general data, the preparation notes, and
// the four lists of the current row (diagnoses, package shares, parts, SUS data), each
// open only while its page shows.
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/xServicos.h"
#include "billing/catalogue/xServicosTipos.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// These names serve three times: as columns of the package grid, as the terms of TotalPacote and
// as the fields set to 0 on a new row. A name added here must be a column of SERVICOSPACOTE.
const char* const kCotas[] = {"DIARIA", "TAXA", "MEDICAMENTO", "MATERIAL", "CONTRASTE", "OPME", "HONORARIO"};

// The datasets below share one transaction, so the commit also covers what the others have pending
// on it.
void confirma(db::DataSet& ds) { ds.transaction()->commitRetaining(); }

// After a change of the parts: the list read again, back on the same row.
void confirmaEVolta(db::DataSet& ds, const QVariant& indice, int linha)
{
    confirma(ds);
    ds.close();
    ds.open();
    // A null index, as after a delete, or one no longer found falls back to the row number, held
    // within the new count: row 5 in a list now 4 long becomes min(5, 4), the 4th.
    if (indice.isNull() || !ds.locate(QStringLiteral("INDICE"), indice))
        ds.setRecNo(std::min(linha, ds.recordCount()));
}

}  // namespace

// Creates the five datasets of the pages, each with its data source, and opens none. This must
// come before criaDetalhes, which hands the sources to the grids, and ligaRegrasDetalhes, which
// hangs the rules on the datasets. Without the data module they are still made, on null
// connections.
void TCad_Servicos::criaDataSetsDetalhes()
{
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    auto cria = [&](db::DataSet*& ds, db::DataSource*& fonte, const char* nome, QStringList linhas) {
        ds = new db::DataSet(banco, transacao, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines(linhas);
        fonte = new db::DataSource(ds, this);
    };
    cria(CIDProc, DataSource4, "CIDProc",
         {QStringLiteral("select C.*, D.DESCR from CIDPROC C left join CID D on D.CID10 = C.CID10"),
          QStringLiteral("where C.CODIGOAMB = :A_CODAMB and C.TABELA = :TABELA order by C.CID10")});
    // DESCR comes from the joined CID table, so changes are directed at CIDPROC alone, keyed by
    // INDICE.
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
    // No master source here: CODPROC is two catalogue fields joined together, so
    // reabreProcedimentos sets it by hand.
    cria(Procedimentos, xProcedimento, "Procedimentos",
         {QStringLiteral("select ID, CODIGO, CODPROC, NOME, PRD_SRV, PRD_CLF from PROCEDIMENTO where CODPROC = :CODPROC")});
    Procedimentos->setUpdateTable(QStringLiteral("PROCEDIMENTO"), QStringLiteral("ID;CODIGO;CODPROC;NOME"));
    cria(ProcedimentoRegistro, xProcedimentoRegistro, "ProcedimentoRegistro",
         {QStringLiteral("select * from PROCEDIMENTO_REGISTRO where COD_PROCEDIMENTO = :CODPROC order by CODIGO")});
    ProcedimentoRegistro->setUpdateTable(QStringLiteral("PROCEDIMENTO_REGISTRO"),
                                         QStringLiteral("COD_PROCEDIMENTO;CODIGO"));
    // Hangs from Procedimentos, not from the catalogue row, so it has to be opened after it.
    ProcedimentoRegistro->setMasterSource(xProcedimento);
}

// Builds the pages and their controls on the data sources made by criaDataSetsDetalhes. The tab
// widget is made without a parent and gets one when it is placed.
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

    auto* geral = new QFormLayout(tsGeral);
    w_Tipo = new QComboBox(tsGeral);
    w_Tipo->setObjectName(QStringLiteral("w_Tipo"));
    w_Tipo->addItems(servicos::LegendasDosTipos());
    geral->addRow(QStringLiteral("Tipo"), w_Tipo);
    // `activated` fires on the user's choice alone, so setting the combo from code doesn't start
    // an edit.
    connect(w_Tipo, &QComboBox::activated, this, ui::guard([this](int indice) {
                if (indice < 0 || !Servicos->active())
                    return;
                if (Servicos->state() == db::State::Browse)
                    Servicos->edit();
                // The first letter of the caption is the stored code, so each caption from
                // LegendasDosTipos has to begin with it: one starting with X stores "X", the value
                // ligaRegrasDetalhes tests for.
                Servicos->field(QStringLiteral("A_TIPO")).setValue(w_Tipo->itemText(indice).left(1));
            }));
    auto edita = [this, geral](const QString& rotulo, const char* campo) {
        auto* e = new ui::DBEdit(DataSource1, QString::fromLatin1(campo), tsGeral);
        e->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        geral->addRow(rotulo, e);
    };
    edita(QStringLiteral("Apelido"), "APELIDO");
    edita(QStringLiteral("Resumido"), "A_RESUMO");
    edita(QStringLiteral("Custo Real"), "CUSTOREAL");
    edita(QStringLiteral("Cota Mensal"), "COTA");
    edita(QStringLiteral("FPO/Meta"), "FPO");
    edita(QStringLiteral("Máximo Cobrado por Dia"), "A_DIARIA");
    edita(QStringLiteral("Idade de:"), "A_MINIMO");
    edita(QStringLiteral("até"), "A_MAXIMO");
    edita(QStringLiteral("Máximo cobrado na Conta"), "A_VEZES");
    edita(QStringLiteral("Kit"), "KIT");
    edita(QStringLiteral("Ordem SADT"), "ORDEMSADT");
    edita(QStringLiteral("Tabela Padrão TISS"), "TABPADRAOTISS");
    geral->addRow(QStringLiteral("Id."), new ui::DBText(DataSource1, QStringLiteral("CODIGOSERV"), tsGeral));
    auto lista = [this, geral](const QString& rotulo, const char* campo, const QStringList& itens) {
        auto* c = new ui::DBComboBox(DataSource1, QString::fromLatin1(campo), tsGeral);
        c->setItems(itens);
        c->setPickListOnly(true);
        geral->addRow(rotulo, c);
    };
    lista(QStringLiteral("Sexo"), "A_SEXO", {QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("F")});
    lista(QStringLiteral("Empresa"), "EMPRESA", {QStringLiteral("1"), QStringLiteral("2")});
    for (const auto& [legenda, campo] : {std::pair{"Dobra APTO", "APTODOBRA"}, {"Paga C.C.", "CC"}, {"Paga UTI", "UTI"}})
        geral->addRow(new ui::DBCheckBox(QString::fromUtf8(legenda), DataSource1, QString::fromLatin1(campo), tsGeral));
    // Captions and stored values pair up by position: the first option stands for S and the second
    // for N, so "Precisa" is S and "Não Precisa" is N.
    auto opcoes = [this, geral](const QString& legenda, const char* campo, const QStringList& itens) {
        auto* r = new ui::DBRadioGroup(legenda, tsGeral);
        r->setItems(itens, {QStringLiteral("S"), QStringLiteral("N")});
        r->bind(DataSource1, QString::fromLatin1(campo));
        geral->addRow(r);
    };
    opcoes(QStringLiteral("Justificativa"), "JUSTIFICATIVA", {QStringLiteral("Sim"), QStringLiteral("Não")});
    opcoes(QStringLiteral("DHE"), "DHE", {QStringLiteral("Sim"), QStringLiteral("Não")});
    opcoes(QStringLiteral("Autorização Eletivo"), "AUTORIZACAO", {QStringLiteral("Precisa"), QStringLiteral("Não Precisa")});
    opcoes(QStringLiteral("Autorização Emerg."), "AUTORIZACAOEMEG",
           {QStringLiteral("Precisa"), QStringLiteral("Não Precisa")});

    auto* orientacao = new QVBoxLayout(tsOrientacao);
    orientacao->addWidget(new ui::DBMemo(DataSource1, QStringLiteral("OBSERVACAO"), tsOrientacao));

    // Gives the page its layout, and a QWidget takes only one, so this suits pages with a single
    // grid; tsOutrasInf gets its layout by hand below because it stacks three.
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
    DBGrid10 = grade(TabPacote, xServPacote, "DBGrid10");
    for (const char* c : kCotas)
        DBGrid10->addColumn(QString::fromLatin1(c));
    DBGrid10->addColumn(QStringLiteral("TotalPacote"), QStringLiteral("Total"));
    auto* outras = new QVBoxLayout(tsOutrasInf);
    DBGrid12 = new ui::DBGrid(xServicosParte, tsOutrasInf);
    DBGrid12->setObjectName(QStringLiteral("DBGrid12"));
    DBGrid12->addColumn(QStringLiteral("NOME"));
    DBGrid13 = new ui::DBGrid(xProcedimento, tsOutrasInf);
    DBGrid13->setObjectName(QStringLiteral("DBGrid13"));
    // CODPROC and NOME are part of the update key of Procedimentos, so the grid leaves just
    // PRD_SRV and PRD_CLF open to editing.
    DBGrid13->addColumn(QStringLiteral("CODPROC")).readOnly = true;
    DBGrid13->addColumn(QStringLiteral("NOME")).readOnly = true;
    DBGrid13->addColumn(QStringLiteral("PRD_SRV"));
    DBGrid13->addColumn(QStringLiteral("PRD_CLF"));
    DBGrid14 = new ui::DBGrid(xProcedimentoRegistro, tsOutrasInf);
    DBGrid14->setObjectName(QStringLiteral("DBGrid14"));
    DBGrid14->addColumn(QStringLiteral("CODIGO"));
    for (QWidget* w : {DBGrid12, DBGrid13, DBGrid14})
        outras->addWidget(w);

    // Connected once the pages are in, because the first addTab already emits currentChanged and
    // would run PageControl2Change during the build.
    connect(PageControl2, &QTabWidget::currentChanged, this, ui::guard([this](int) { PageControl2Change(); }));
}

// Gives the datasets their rules: validation, values of new rows, the total and a commit after
// each post. It uses both the datasets and two of the grids, so it follows criaDataSetsDetalhes
// and criaDetalhes.
void TCad_Servicos::ligaRegrasDetalhes()
{
    CIDProc->addField(QStringLiteral("CID10"), db::FieldType::String, 4).onValidate = [this](db::Field& f) {
        if (CIDProc->state() == db::State::Browse)
            return;
        const QString cid = f.asString().trimmed();
        // A blank code is let through, and DESCR keeps its value.
        if (cid.isEmpty())
            return;
        // The coalesce keeps two cases apart: a code registered without a description gives an
        // empty text, and null is left to mean that CID has no such row.
        const QVariant descricao =
            db::scalar(*Dados->conexoes().Fatura, QStringLiteral("select coalesce(DESCR, '') from CID where CID10 = :CID10"),
                       {{QStringLiteral("CID10"), cid}}, Dados->conexoes().TransFatura);
        if (descricao.isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Cid-10 não cadastrado."));
        CIDProc->field(QStringLiteral("DESCR")).setValue(descricao);
    };
    CIDProc->addField(QStringLiteral("DESCR"), db::FieldType::String, 60);
    // Copies the two values the list's WHERE clause compares; without them the new row would drop
    // out of the list when it is read again.
    CIDProc->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOAMB")).setValue(Servicos->field(QStringLiteral("A_CODAMB")).value());
        ds.field(QStringLiteral("TABELA")).setValue(Servicos->field(QStringLiteral("TABELA")).value());
    };
    CIDProc->afterPost = confirma;
    CIDProc->afterDelete = confirma;

    db::Field& total =
        ServPacote->addField(QStringLiteral("TotalPacote"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    total.displayFormat = QStringLiteral("#,##0.00");
    // DIARIA 100, TAXA 20.5 and 0 in the other five make a TotalPacote of 120.5.
    ServPacote->onCalcFields = [](db::DataSet& ds) {
        double soma = 0;
        for (const char* c : kCotas)
            soma += ds.field(QString::fromLatin1(c)).asFloat();
        ds.field(QStringLiteral("TotalPacote")).setValue(soma);
    };
    ServPacote->onNewRecord = [this](db::DataSet& ds) {
        for (const char* c : kCotas)
            ds.field(QString::fromLatin1(c)).setValue(0);
        // The link to the service is filled in for type X alone; with other types CODIGOSERV isn't
        // set here.
        if (Servicos->field(QStringLiteral("A_TIPO")).asString() == QLatin1String("X"))
            ds.field(QStringLiteral("CODIGOSERV")).setValue(Servicos->field(QStringLiteral("CODIGOSERV")).value());
    };
    ServPacote->afterPost = confirma;
    ServPacote->afterDelete = confirma;

    ServicosParte->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOSERV")).setValue(Servicos->field(QStringLiteral("CODIGOSERV")).value());
    };
    // The index and row number are taken while the posted row is still current, since
    // confirmaEVolta closes the list. After a delete there is no index to return to, so the row
    // number alone guides the way back.
    ServicosParte->afterPost = [](db::DataSet& ds) {
        confirmaEVolta(ds, ds.field(QStringLiteral("INDICE")).value(), ds.recNo());
    };
    ServicosParte->afterDelete = [](db::DataSet& ds) { confirmaEVolta(ds, QVariant(), ds.recNo()); };

    Procedimentos->afterPost = confirma;
    ProcedimentoRegistro->afterPost = confirma;

    // F1 in the diagnosis or package grid while a diagnosis is being typed: the lookup of
    // the shared lookup dialog, when its installer gave one.
    for (ui::DBGrid* g : {DBGrid6, DBGrid10})
        g->installEventFilter(this);
}

// Reopens the procedures for the current catalogue row. CODPROC is GRUPOSUS followed by A_CODAMB,
// so "03" and "0123" look for "030123"; with the catalogue closed the parameter is an empty text.
void TCad_Servicos::reabreProcedimentos()
{
    Procedimentos->close();
    Procedimentos->param(QStringLiteral("CODPROC"))
        .setValue(Servicos->active() ? Servicos->field(QStringLiteral("GRUPOSUS")).asString() +
                                           Servicos->field(QStringLiteral("A_CODAMB")).asString()
                                     : QString());
    Procedimentos->open();
}

// Opens what the visible page needs and closes the other lists, so hidden pages don't query as the
// user moves through the catalogue. The general and notes pages need none of the lists, so all are
// closed there.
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
        // Closed and opened even when already open, so each call reads the lists anew.
        // Procedimentos comes before ProcedimentoRegistro, which takes CODPROC from its row.
        ServicosParte->close();
        ServicosParte->open();
        reabreProcedimentos();
        ProcedimentoRegistro->close();
        ProcedimentoRegistro->open();
    } else {
        ServicosParte->close();
        ProcedimentoRegistro->close();
        Procedimentos->close();
    }
}

// Catches F1 on the two grids and returns true, so the grid doesn't see the key, even when
// ProcuraCid finds nothing being edited. Everything else goes on to QWidget.
bool TCad_Servicos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1 &&
        (objeto == DBGrid6 || objeto == DBGrid10)) {
        ui::guarded([this] { ProcuraCid(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Writes the code chosen in the shared dialog into the diagnosis row being edited. Without such a
// row, or without the dialog, which isn't created here, nothing happens.
void TCad_Servicos::ProcuraCid()
{
    const auto editando = [this] {
        return CIDProc->state() == db::State::Edit || CIDProc->state() == db::State::Insert;
    };
    if (!editando() || !Consulta)
        return;
    Consulta->Label3->setText(QStringLiteral("CID10"));
    // The state is tested again because the edit may have ended while the dialog was up, and the
    // code must not be written to a row at rest.
    if (Consulta->ShowCid10() == 1 && editando())
        CIDProc->field(QStringLiteral("CID10")).setValue(Consulta->CID10());
}
