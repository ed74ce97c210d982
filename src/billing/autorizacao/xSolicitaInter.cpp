/*
 * Builds and wires the dialog in which a medical request is written, with its procedures,
 * materials, linked reports and print commands. The constructor makes the datasets, lays out the
 * tabs, attaches the request's handlers and ends with the start-up settings. The request is the
 * master record: its row feeds the parameters of the items and the materials, and its editors
 * reach it through DataSource1. Widget signals and dataset events lead to the form's handler
 * methods. One instance is kept for the run, so settings read at construction are not read again
 * when it is shown.
 */
#include "billing/autorizacao/xSolicitaInter.h"

#include "billing/autorizacao/xTelaAutorizacao.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QPointer>
#include <QTabBar>
#include <QDateTime>
#include <QIcon>

#include "billing/autorizacao/xAutorizacaoItem.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "printing/xParametrosLidos.h"

namespace {

using telaautorizacao::botao;

// The box takes ownership of the layout and its widgets, and gets its own parent once it is added
// to a page.
QGroupBox* grupo(const QString& titulo, QLayout* conteudo)
{
    auto* g = new QGroupBox(titulo);
    g->setLayout(conteudo);
    return g;
}

}  // namespace

// The order matters: datasets and sources come first because the editors bind to them, then the
// widgets, then the request's and items' handlers, and FormCreate last because it uses widgets and
// opens lists.
TSolicitaInter::TSolicitaInter(TDados& dados, QWidget* parent) : QDialog(parent), d(dados)
{
    setObjectName(QStringLiteral("SolicitaInter"));
    setWindowTitle(QStringLiteral("Solicitação de Internação/Cirurgia/Exame Especializado"));
    db::Database* banco = d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;

    Solicitacao = new db::DataSet(banco, tr, this);
    // The patient's plan and card number come under PAC_ names because the request has its own
    // CONVENIO and MATRICULA columns, which the screen edits. The left join keeps a request that
    // has no matching patient.
    Solicitacao->sql().setLines({QStringLiteral("SELECT S.*, P.A_NOME, P.MATRICULA AS PAC_MATRICULA, "
                                                "P.CONVENIO AS PAC_CONVENIO, P.NASC, P.SEXO"),
                                 QStringLiteral("FROM SOLICITAGUIA S"),
                                 QStringLiteral("LEFT JOIN PACIENTE P ON P.CODIGOPAC = S.CODIGOPAC"),
                                 QStringLiteral("WHERE S.NUMERO = :NUMERO"), QStringLiteral("ORDER BY 1")});
    // Changes are written to SOLICITAGUIA by NUMERO; the joined patient columns are there to be
    // read.
    Solicitacao->setUpdateTable(QStringLiteral("SOLICITAGUIA"), QStringLiteral("NUMERO"));
    Solicitacao->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_SOLICITAGUIA"));
    // Gives the parameter a value from the start, so that it is not unset before a request number
    // is chosen.
    Solicitacao->param(QStringLiteral("NUMERO")).setValue(0);
    DataSource1 = new db::DataSource(Solicitacao, this);

    Solicitacao2 = new db::DataSet(banco, tr, this);
    // With each item, its catalogue name and kind and whether the request's plan asks for
    // an authorization of it (the master's CONVENIO fills the plan's parameter).
    Solicitacao2->sql().setLines(
        {QStringLiteral("SELECT I.*, SV.A_NOME, SV.A_TIPO, ") + ExpressaoAutorizacaoItem(QStringLiteral("I"), QStringLiteral(":CONVENIO")) +
             QStringLiteral(" AS AUTORIZACAO"),
         QStringLiteral("FROM SOLICITAGUIA2 I LEFT JOIN SERVICOS SV ON SV.CODIGOSERV = I.CODIGOSERV"),
         QStringLiteral("WHERE I.CODIGOCPS2 = :NUMERO"), QStringLiteral("ORDER BY I.INDICE")});
    Solicitacao2->addField(QStringLiteral("PrecisaAut"), db::FieldType::String, 1, db::FieldKind::Calculated)
        .displayLabel = QStringLiteral("Precisa Aut.");
    // Reduces the plan's answer to two letters for the grid: "S" with or without spaces around it
    // gives "S", and anything else, null included, gives "N".
    Solicitacao2->onCalcFields = [](db::DataSet& s) {
        s.field(QStringLiteral("PrecisaAut"))
            .setValue(s.field(QStringLiteral("AUTORIZACAO")).asString().trimmed() == QLatin1String("S")
                          ? QStringLiteral("S")
                          : QStringLiteral("N"));
    };
    Solicitacao2->setUpdateTable(QStringLiteral("SOLICITAGUIA2"), QStringLiteral("INDICE"));
    Solicitacao2->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_SOLICITAGUIA2"));
    // The request's current row supplies the select's parameters, so the items follow the request
    // on screen.
    Solicitacao2->setMasterSource(DataSource1);
    DataSource2 = new db::DataSource(Solicitacao2, this);

    // Makes a closed, read-only style list from a one-line select and hands back its data source
    // through `fonte`. Both belong to the form; whoever needs the list has to open it.
    auto lista = [&](const QString& sql, db::DataSource*& fonte) {
        auto* ds = new db::DataSet(banco, tr, this);
        ds->sql().setLines({sql});
        fonte = new db::DataSource(ds, this);
        return ds;
    };
    MedicoSolicitante = lista(
        QStringLiteral("SELECT INDICE, NOME, CREMEB, CPF FROM MEDICOSOLICITANTE ORDER BY NOME"), xMedicoSolicitante);
    Solicitante = lista(QStringLiteral("SELECT CNPJ, NOME FROM SOLICITANTE ORDER BY NOME"), xSolicitante);
    TipoAtendimentoTISS = lista(
        QStringLiteral("SELECT CODIGO, DESCRICAO, SEQUENCIA FROM TISS110 ORDER BY DESCRICAO"), xTipoAtendimentoTISS);

    SolicitaguiaMM = new db::DataSet(banco, tr, this);
    // The left join keeps a material whose code is not in MATMED; its A_NOME is then null.
    SolicitaguiaMM->sql().setLines({QStringLiteral("SELECT M.*, MM.A_NOME FROM SOLICITAGUIAMM M"),
                                    QStringLiteral("LEFT JOIN MATMED MM ON MM.CODIGOMM = M.CODIGOMM"),
                                    QStringLiteral("WHERE M.SOLICITAGUIA = :NUMERO ORDER BY M.INDICE")});
    SolicitaguiaMM->setUpdateTable(QStringLiteral("SOLICITAGUIAMM"), QStringLiteral("INDICE"));
    SolicitaguiaMM->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_SOLICITAGUIAMM"));
    SolicitaguiaMM->setMasterSource(DataSource1);
    // The master link selects the rows of a request but the new row still needs its own key, so
    // the request's number is copied here. The quantity starts at 1, and the user and time record
    // who added the line.
    SolicitaguiaMM->afterInsert = [this](db::DataSet& m) {
        m.field(QStringLiteral("SOLICITAGUIA")).setValue(Solicitacao->field(QStringLiteral("NUMERO")).value());
        m.field(QStringLiteral("QUANTIDADE")).setValue(1);
        m.field(QStringLiteral("USER1")).setValue(d.UsuarioLogado());
        m.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    };
    // Attached at each opening, when the select's fields are there to be found.
    SolicitaguiaMM->afterOpen = [this](db::DataSet& m) {
        m.field(QStringLiteral("CODIGOMM")).onValidate = [this](db::Field&) { SolicitaguiaMMCODIGOMMValidate(); };
    };
    xSolicitaguiaMM = new db::DataSource(SolicitaguiaMM, this);
    SolicitaguiaMM->afterPost = [this](db::DataSet& m) { ReabreNoMesmo(m); };
    SolicitaguiaMM->afterDelete = [this](db::DataSet& m) { ReabreNoMesmo(m); };

    TabReceita = new db::DataSet(banco, tr, this);
    // Brings the templates of one professional together with those stored under 0: with parameter
    // 7, the rows of 7 and of 0. There is no master link, so the parameter must be set before
    // opening.
    TabReceita->sql().setLines({QStringLiteral("SELECT CODIGO, TITULO, DESCRICAO, A_MEDICOS FROM RECEITA"),
                                QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS OR A_MEDICOS = 0"),
                                QStringLiteral("ORDER BY TITULO")});
    xTabReceita = new db::DataSource(TabReceita, this);

    LCPS1 = new db::DataSet(banco, tr, this);
    // Newest reports first, with the diagnosis text when the CID table has it. This set is not
    // linked to the request either: CODIGOPAC must be given before it is opened.
    LCPS1->sql().setLines({QStringLiteral("SELECT L.CODIGOCPS, L.CODIGOPAC, L.A_DATAFAT, L.A_HORA, L.A_CID, L.LAUDO, "
                                          "L.NUMEROORIGEM, L.SOLICITAINTER, C.DESCR"),
                           QStringLiteral("FROM CPSLAUDO1 L LEFT JOIN CID C ON C.CID10 = L.A_CID"),
                           QStringLiteral("WHERE L.CODIGOPAC = :CODIGOPAC"), QStringLiteral("ORDER BY L.A_DATAFAT DESC")});
    LCPS1->setUpdateTable(QStringLiteral("CPSLAUDO1"), QStringLiteral("CODIGOCPS"));
    xLCPS1 = new db::DataSource(LCPS1, this);

    // Comes before the request's handlers below are attached, so that they do not run while the
    // widgets are still being made.
    montaTela();

    Solicitacao->afterInsert = [this](db::DataSet&) { SolicitacaoAfterInsert(); };
    // USER2 and DATA2 hold the last change; a new record gets its first values through the
    // afterInsert handler instead.
    Solicitacao->afterEdit = [this](db::DataSet& s) {
        s.field(QStringLiteral("USER2")).setValue(d.UsuarioLogado());
        s.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    // The marks, format and validators sit on the fields, so they are put on again at each
    // opening. Patient and diagnosis have validators because other data depends on the code
    // entered.
    Solicitacao->afterOpen = [this](db::DataSet& s) {
        for (const char* c : {"CONVENIO", "CODIGOPAC", "MEDRESP", "A_CID", "HISTORICO"})
            s.field(QString::fromLatin1(c)).required = true;
        s.field(QStringLiteral("A_DATA")).displayFormat = QStringLiteral("dd/MM/yyyy");
        s.field(QStringLiteral("CODIGOPAC")).onValidate = [this](db::Field&) { SolicitacaoCODIGOPACValidate(); };
        s.field(QStringLiteral("A_CID")).onValidate = [this](db::Field&) { SolicitacaoA_CIDValidate(); };
    };
    // What may be shown and printed depends on the current request, so both are worked out again
    // whenever the row changes.
    Solicitacao->afterScroll = [this](db::DataSet&) {
        MostraOPMEConformeTipo();
        HabilitaImpressoes();
    };
    // Saving and deleting share one follow-up, here and in the items and materials.
    Solicitacao->afterPost = [this](db::DataSet& s) { ReabreNoMesmo(s); };
    Solicitacao->afterDelete = [this](db::DataSet& s) { ReabreNoMesmo(s); };
    Solicitacao2->afterInsert = [this](db::DataSet&) { Solicitacao2AfterInsert(); };
    Solicitacao2->afterEdit = [this](db::DataSet& s) {
        s.field(QStringLiteral("USER2")).setValue(d.UsuarioLogado());
        s.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    Solicitacao2->afterOpen = [this](db::DataSet& s) {
        for (const char* c : {"CODIGOCPS2", "PROCEDIMENTO", "QUANTIDADE"})
            s.field(QString::fromLatin1(c)).required = true;
        s.field(QStringLiteral("CODIGOAMB")).onValidate = [this](db::Field&) { Solicitacao2CODIGOAMBValidate(); };
        // Two decimals and a thousands mark, so 1234.5 shows as one thousand two hundred
        // thirty-four and 50 hundredths.
        s.field(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
    };
    Solicitacao2->afterPost = [this](db::DataSet& s) { ReabreNoMesmo(s); };
    Solicitacao2->afterDelete = [this](db::DataSet& s) { ReabreNoMesmo(s); };
    DataSource1->onStateChange = [this](db::DataSource&) { DataSourceStateChange(); };

    FormCreate();
}

TSolicitaInter& TSolicitaInter::Instancia(TDados& dados)
{
    // Becomes null by itself if the form is destroyed, and the next call then builds another.
    static QPointer<TSolicitaInter> mantido;
    if (!mantido) {
        mantido = new TSolicitaInter(dados);
        // Kept for the whole run; it reads the data module, so it goes with it.
        QObject::connect(&dados, &QObject::destroyed, [] { delete mantido.data(); });
    }
    return *mantido;
}

// Pages are built before the bar, and ligaTela runs last because it connects widgets made in all
// of them. Its tab handler is also connected after the tabs are added: adding the first tab emits
// currentChanged, which would otherwise open and close datasets during construction.
void TSolicitaInter::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget;
    PageControl1->setTabPosition(QTabWidget::South);
    raiz->addWidget(PageControl1);

    TabSheet1 = new QWidget;
    montaDadosPrincipais();

    // These two editors stay hidden and belong to no layout, hence the explicit parent. They carry
    // the texts the caller puts in before showing the form.
    w_Copiar = new QTextEdit(this);
    w_Copiar->hide();
    w_Copiar2 = new QTextEdit(this);
    w_Copiar2->hide();

    TabSheet2 = new QWidget;
    tsLaudo1 = new QWidget;
    montaLaudos();
    TabSheet3 = new QWidget;
    montaOPME();
    montaImagens();
    PageControl1->addTab(TabSheet1, QStringLiteral("Dados Principais"));
    PageControl1->addTab(TabSheet2, QStringLiteral("OPME"));
    PageControl1->addTab(tsLaudo1, QStringLiteral("Laudos"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Imagens"));

    montaBarra(*raiz);
    ligaTela();
}

// "Dados Principais": the request's number, professional, provider, patient, guide type,
// diagnosis, history and the procedures asked for.
void TSolicitaInter::montaDadosPrincipais()
{
    auto* pagina = new QVBoxLayout(TabSheet1);
    // Makes an editor bound to one column of the request. It has no parent here; the layout that
    // receives it provides one.
    auto edita = [this](const char* campo) {
        auto* e = new ui::DBEdit;
        e->setDataSource(DataSource1);
        e->setDataField(QString::fromLatin1(campo));
        return e;
    };
    DBEdit11 = edita("NUMERO");
    // The number comes from the generator, so it is shown but not typed.
    DBEdit11->setDataReadOnly(true);
    pagina->addWidget(DBEdit11);

    DBEdit2 = edita("MEDRESP");
    // The typed box and this list edit the same MEDRESP column. The list stores the requester's
    // council number, CREMEB, and shows the name, so MEDRESP holds a council number and not an
    // INDICE.
    w_MedicoSolicitante = new ui::DBLookupComboBox;
    w_MedicoSolicitante->setDataSource(DataSource1);
    w_MedicoSolicitante->setDataField(QStringLiteral("MEDRESP"));
    w_MedicoSolicitante->setList(xMedicoSolicitante, QStringLiteral("CREMEB"), QStringLiteral("NOME"));
    w_Especialidade = new ui::DBLookupComboBox;
    w_Especialidade->setDataSource(DataSource1);
    w_Especialidade->setDataField(QStringLiteral("COD_ESP"));
    w_Especialidade->setList(d.xEspecialidade, QStringLiteral("CODESP"), QStringLiteral("NOME"));
    auto* medico = new QHBoxLayout;
    medico->addWidget(DBEdit2);
    SpeedButton2 = botao(QString(), QStringLiteral("Busca Médico"));
    SpeedButton2->setText(QStringLiteral("..."));
    medico->addWidget(SpeedButton2);
    medico->addWidget(w_MedicoSolicitante);
    medico->addWidget(w_Especialidade);
    pagina->addWidget(grupo(QStringLiteral(" Médico "), medico));

    auto* executante = new QHBoxLayout;
    auto* cnpj = edita("CNPJ");
    executante->addWidget(cnpj);
    // Kept as a member because FormCreate hides the whole box when requests do not go to an
    // executing provider.
    GroupBox3 = grupo(QStringLiteral(" Executante "), executante);
    pagina->addWidget(GroupBox3);

    DBEdit1 = edita("CODIGOPAC");
    w_NomePaciente = edita("A_NOME");
    // The name comes from the joined patient row and is not a column of SOLICITAGUIA, so it cannot
    // be edited here.
    w_NomePaciente->setDataReadOnly(true);
    DBEdit15 = edita("A_DATA");
    DBEdit15->setEditMask(QStringLiteral("!99/99/9900;1;_"));
    BotaoAuditoria = botao(QStringLiteral("Auditória - F12"));
    // As with the professional, the code box and the list beside it are two views of one column,
    // the request's own CONVENIO.
    edConvenio = edita("CONVENIO");
    w_Convenio = new ui::DBLookupComboBox;
    w_Convenio->setDataSource(DataSource1);
    w_Convenio->setDataField(QStringLiteral("CONVENIO"));
    w_Convenio->setList(d.xConvenio, QStringLiteral("CONVENIO"), QStringLiteral("A_NOME"));
    w_Matricula = edita("MATRICULA");
    auto* paciente = new QGridLayout;
    paciente->addWidget(DBEdit1, 0, 0);
    paciente->addWidget(w_NomePaciente, 0, 1);
    paciente->addWidget(DBEdit15, 0, 2);
    paciente->addWidget(BotaoAuditoria, 0, 3);
    paciente->addWidget(edConvenio, 1, 0);
    paciente->addWidget(w_Convenio, 1, 1);
    paciente->addWidget(w_Matricula, 1, 2);
    pagina->addWidget(grupo(QStringLiteral(" Identificação do Paciente "), paciente));

    // Captions and stored values pair by position: "Internação" stores "1" and "Consulta c/
    // Especialista" stores "5". Both lists must be changed together, or saved requests would show
    // another type.
    w_TipoGuia = new ui::DBRadioGroup(QStringLiteral(" Solicitar para "));
    w_TipoGuia->setItems({QStringLiteral("Internação"), QStringLiteral("Prorrogação"),
                          QStringLiteral("Exames Especializado"), QStringLiteral("Terapias"),
                          QStringLiteral("Consulta c/ Especialista")},
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("5")});
    w_TipoGuia->setDataSource(DataSource1);
    w_TipoGuia->setDataField(QStringLiteral("TIPOGUIA"));
    // The clicked signal comes from the user and not from a button being checked by code, so
    // moving to another request does not run this handler; afterScroll covers that case.
    for (int i = 0; i < w_TipoGuia->items().size(); ++i)
        connect(w_TipoGuia->button(i), &QRadioButton::clicked, this, [this] { w_TipoGuiaClick(); });
    w_TipoInternacao = new ui::DBRadioGroup(QStringLiteral(" Clinica "));
    w_TipoInternacao->setItems({QStringLiteral("Médica"), QStringLiteral("Cirurgica"), QStringLiteral("Obstetricia"),
                                QStringLiteral("Pediatrica"), QStringLiteral("Psiquiatrica")},
                               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5")});
    w_TipoInternacao->setDataSource(DataSource1);
    w_TipoInternacao->setDataField(QStringLiteral("TIPOINTERNACAO"));
    // SUBTIPO stores the letters "E" and "U", unlike the two groups before it, which store digits.
    w_TipoInt = new ui::DBRadioGroup(QStringLiteral(" Tipo de Int."));
    w_TipoInt->setItems({QStringLiteral("Eletivo"), QStringLiteral("Urgência")},
                        {QStringLiteral("E"), QStringLiteral("U")});
    w_TipoInt->setDataSource(DataSource1);
    w_TipoInt->setDataField(QStringLiteral("SUBTIPO"));
    w_Diarias = edita("DIARIAS");
    auto* diarias = new QHBoxLayout;
    diarias->addWidget(w_Diarias);
    // The box is a member so that the caption and the editor can be hidden together.
    GrupoDiarias = grupo(QStringLiteral(" Diaria(s) Previta(s) "), diarias);
    DBLookupComboBox4 = new ui::DBLookupComboBox;
    DBLookupComboBox4->setDataSource(DataSource1);
    DBLookupComboBox4->setDataField(QStringLiteral("TPATENDMED"));
    DBLookupComboBox4->setList(xTipoAtendimentoTISS, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    auto* tisstipo = new QHBoxLayout;
    tisstipo->addWidget(DBLookupComboBox4);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(w_TipoGuia);
    tipo->addWidget(w_TipoInternacao);
    tipo->addWidget(w_TipoInt);
    tipo->addWidget(GrupoDiarias);
    tipo->addWidget(grupo(QStringLiteral(" Tipo de Atendimento "), tisstipo));
    pagina->addWidget(grupo(QStringLiteral(" Tipo de Solicitação "), tipo));

    w_Cid = edita("A_CID");
    w_Cid->setEditMask(QStringLiteral(">L099;0;_"));
    // Not bound to a column: the request stores the diagnosis code, so this text has to be set by
    // code.
    w_NomeCid = new QLabel;
    auto* cid = new QHBoxLayout;
    SpeedButton4 = botao(QStringLiteral("..."), QStringLiteral("Busca CID"));
    SpeedButton33 = botao(QStringLiteral("..."), QStringLiteral("Busca CID do Paciente"));
    SpeedButton3 = botao(QStringLiteral("Importar Histórico"));
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    // The patient's earlier diagnoses, through the desks' hook.
    SpeedButton33->setEnabled(bool(Ganchos_CPSMed().ListaCIDPaciente));
    cid->addWidget(w_Cid);
    cid->addWidget(SpeedButton4);
    cid->addWidget(SpeedButton33);
    cid->addWidget(w_NomeCid, 1);
    cid->addWidget(SpeedButton3);
    pagina->addWidget(grupo(QStringLiteral(" Diagnostico(s) "), cid));

    // The rich-text counterpart of `edita`, bound to the request in the same way.
    auto rico = [this](const char* campo) {
        auto* r = new ui::DBRichEdit;
        r->setDataSource(DataSource1);
        r->setDataField(QString::fromLatin1(campo));
        return r;
    };
    DBRichEdit1 = rico("HISTORICO");
    DBRichEdit2 = rico("PROVADIAG");
    auto* historico = new QVBoxLayout;
    historico->addWidget(DBRichEdit1);
    pagina->addWidget(grupo(QStringLiteral(" Historico Patológico Atual"), historico));
    auto* provas = new QVBoxLayout;
    provas->addWidget(DBRichEdit2);
    pagina->addWidget(grupo(QStringLiteral(" Principal Resultado de Provas Diagnósticas"), provas));

    // Bound to the items' source, so it shows the procedures of the request currently on screen.
    GridProcedimento = new ui::DBGrid(DataSource2);
    GridProcedimento->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Cod. AMB")).ellipsis = true;
    GridProcedimento->addColumn(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"));
    GridProcedimento->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."));
    // Read-only because the column is calculated from the plan's answer and has nothing to store.
    GridProcedimento->addColumn(QStringLiteral("PrecisaAut"), QStringLiteral("Precisa Aut.")).readOnly = true;
    // The value is the executing provider's: shown only where requests go to one.
    GridProcedimento->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor")).visible =
        ParametroAparado("SolicitaParaExecutante") == QLatin1String("S");
    // The button in the cell opens the procedure search, and only for the code column; the search
    // starts with no text.
    GridProcedimento->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("CODIGOAMB"))
            GridProcedimentoBusca(QString(), false);
    };
    PuxarExames = botao(QStringLiteral("Puxar Exames"));
    SpeedButton10 = botao(QStringLiteral("Limpar"), QStringLiteral("Excluir Exames Anteriores"));
    connect(PuxarExames, &QPushButton::clicked, this, [this] { PuxarExamesClick(); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { SpeedButton10Click(); });
    SpeedButton6 = botao(QStringLiteral("Kit"), QStringLiteral("Seleciona um Kit"));
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    auto* itensBarra = new QHBoxLayout;
    itensBarra->addWidget(SpeedButton6);
    itensBarra->addWidget(PuxarExames);
    itensBarra->addWidget(SpeedButton10);
    itensBarra->addStretch();
    auto* itens = new QVBoxLayout;
    itens->addLayout(itensBarra);
    itens->addWidget(GridProcedimento);
    pagina->addWidget(grupo(QStringLiteral(" Codigo de Procedimentos Solicitados"), itens));
}

// "Laudos": the patient's reports, one double click to attach one to the request.
void TSolicitaInter::montaLaudos()
{
    auto* laudos = new QVBoxLayout(tsLaudo1);
    laudos->addWidget(new QLabel(QStringLiteral(
        "Duplo Click com o mouse sobre o(s) Laudo(s) abaixo, para vincular o mesmo com a solicitação médica, "
        "indicando que o(s) laudo(s) deve ser encaminhada para o convênio em anexo.")));
    DBGrid1 = new ui::DBGrid(xLCPS1);
    DBGrid1->setToolTip(QStringLiteral("Duplo Click para Selecionar"));
    DBGrid1->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Laudo nº"));
    DBGrid1->addColumn(QStringLiteral("A_DATAFAT"), QStringLiteral("Data"));
    DBGrid1->addColumn(QStringLiteral("A_HORA"), QStringLiteral("Hora"));
    DBGrid1->addColumn(QStringLiteral("A_CID"), QStringLiteral("Cid"));
    DBGrid1->addColumn(QStringLiteral("DESCR"), QStringLiteral("Descrição"));
    DBGrid1->addColumn(QStringLiteral("NUMEROORIGEM"), QStringLiteral("Atendimento"));
    DBGrid1->addColumn(QStringLiteral("SOLICITAINTER"), QStringLiteral("Solicitação"));
    // Works on the row under the cursor; its SOLICITAINTER column shows the request a report is
    // linked to.
    DBGrid1->onDblClick = [this](ui::DBGrid&) { DBGrid1DblClick(); };
    laudos->addWidget(DBGrid1);
}

// The bottom bar: record commands, the authorization prints with their "direct to printer"
// boxes, mail, cancel and close.
void TSolicitaInter::montaBarra(QVBoxLayout& raiz)
{
    Incluir = botao(QString(), QStringLiteral("Incluir Nova Solicitação"));
    Incluir->setText(QStringLiteral("Incluir"));
    Confirmar = botao(QStringLiteral("Gravar"));
    NaoConfirmar = botao(QStringLiteral("Cancelar-ESC"));
    MenosUm = botao(QStringLiteral("<"));
    MaisUm = botao(QStringLiteral(">"));
    BitBtn6 = botao(QStringLiteral("Solicitação de Autorização Externa (Planserv)"));
    Button1 = botao(QStringLiteral("Solicitação de Autorização (Ex.Planserv)"));
    BitBtn3 = botao(QStringLiteral("Solicitação de Autorização (TISS)"));
    BitBtn4 = botao(QStringLiteral("Solicitação de Autorização (Outras Páginas)"));
    BitBtn5 = botao(QStringLiteral("Solicitação de Autorização (Planserv duplo)"));
    BotaoFax = botao(QStringLiteral("Enviar por Email"));
    BitBtn1 = botao(QStringLiteral("Cancelar"), QStringLiteral("Cancelar Solicitação"));
    BitBtn2 = botao(QStringLiteral("Fechar"), QStringLiteral("Fechar Autorização"));
    auto direto = [] {
        auto* c = new QCheckBox;
        c->setToolTip(QStringLiteral("Direto p/ Impressora"));
        return c;
    };
    // The numbers do not follow the buttons. As the bar places them, CheckBox2 goes with Button1,
    // CheckBox1 with BitBtn3, CheckBox3 with BitBtn4 and CheckBox4 with BitBtn5.
    CheckBox1 = direto();
    CheckBox2 = direto();
    CheckBox3 = direto();
    CheckBox4 = direto();
    MontaMenuPaginas();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BotaoFax, &QPushButton::clicked, this, [this] { BotaoFaxClick(); });
    Estado = new QLabel;
    auto* barra = new QHBoxLayout;
    // This order is the order on screen, with each box right after its print button. The element
    // type is spelled out because buttons, check boxes and a label have no common type the
    // compiler would deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{Incluir, Confirmar, NaoConfirmar, MenosUm, MaisUm, BitBtn6,
                                                      Button1, CheckBox2, BitBtn3, CheckBox1, BitBtn4, CheckBox3,
                                                      BitBtn5, CheckBox4, BotaoFax, BitBtn1, BitBtn2, Estado})
        barra->addWidget(w);
    raiz.addLayout(barra);
}

// The commands, the lookups' keys and the tabs' work.
void TSolicitaInter::ligaTela()
{
    connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    connect(MenosUm, &QPushButton::clicked, this, [this] { Solicitacao->prior(); });
    connect(MaisUm, &QPushButton::clicked, this, [this] { Solicitacao->next(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Leads through QDialog::reject to done, so the request is closed on this path as well.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { BotaoAuditoriaClick(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton33, &QPushButton::clicked, this, [this] {
        // Looked up again at the click, since the button's state was decided once, when the page
        // was built. Without a hook, an open request or a row there is no patient to ask about,
        // and nothing happens.
        const auto& lista = Ganchos_CPSMed().ListaCIDPaciente;
        if (!lista || !Solicitacao->active() || Solicitacao->isEmpty())
            return;
        const std::optional<QString> escolhido = lista(Solicitacao->field(QStringLiteral("CODIGOPAC")).asInteger());
        // An empty result means no diagnosis was chosen; leaving here keeps the request out of
        // edit mode.
        if (!escolhido)
            return;
        // The request must be in edit mode before its field is written.
        PoeEmEdicao();
        Solicitacao->field(QStringLiteral("A_CID")).setValue(*escolhido);
    });
    // Events of these five widgets pass through the form's eventFilter before the widgets see
    // them.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBEdit15, edConvenio, GridProcedimento})
        w->installEventFilter(this);
    // Opens what a tab needs when it is entered. Pages are compared as widgets and not by index,
    // so the tabs can be reordered without touching this code.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabSheet2) {
            // The materials stay open after the tab is left, so returning to it does not open them
            // again.
            if (!SolicitaguiaMM->active())
                SolicitaguiaMM->open();
            // The templates of the professional the shared list stands on, and everyone's.
            TabReceita->close();
            // With no current professional the parameter is 0, and both halves of the condition
            // then pick the shared templates. The query is closed first so that a change of
            // professional is noticed on each visit.
            TabReceita->param(QStringLiteral("A_MEDICOS"))
                .setValue(d.Medicos && d.Medicos->active() && !d.Medicos->isEmpty()
                              ? d.Medicos->field(QStringLiteral("A_MEDICOS")).value()
                              : QVariant(0));
            TabReceita->open();
        } else {
            // Any other tab closes the templates; closing happens even when they were not open.
            TabReceita->close();
        }
        if (PageControl1->currentWidget() == TabSheet3)
            TabSheet3Show();
        // The hide step runs on each change to another tab, not only on leaving "Laudos": going
        // from "Dados Principais" to "OPME" calls it too. It must therefore cope with reports that
        // were not shown.
        if (PageControl1->currentWidget() == tsLaudo1)
            tsLaudo1Show();
        else
            tsLaudo1Hide();
        // Marks the current tab in blue; an invalid QColor gives the others back their default
        // colour.
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->tabBar()->setTabTextColor(i, i == PageControl1->currentIndex() ? Qt::blue : QColor());
    });
}

void TSolicitaInter::FormCreate()
{
    // The box disappears only when the parameter is exactly "S"; any other value leaves it
    // visible.
    GrupoDiarias->setVisible(ParametroAparado("CtrlAutorizacaoSemDiarias") != QLatin1String("S"));
    const QDir figuras(QCoreApplication::applicationDirPath() + QStringLiteral("/figuras"));
    // The pictures are optional: a button whose file is missing simply keeps its caption.
    const auto figura = [&figuras](QPushButton* b, const char* nome) {
        const QString f = figuras.filePath(QString::fromLatin1(nome));
        if (QFileInfo::exists(f))
            b->setIcon(QIcon(f));
    };
    figura(MenosUm, "MenosUm.bmp");
    figura(MaisUm, "MaisUm.bmp");
    figura(Incluir, "Incluir.bmp");
    figura(Confirmar, "Gravar.bmp");
    figura(BitBtn1, "Cancelar.bmp");
    for (QPushButton* b : {Button1, BitBtn3, BitBtn4, BitBtn5})
        figura(b, "print1.bmp");
    // If the first page is already current, Qt emits no change and the tab handler does not run.
    PageControl1->setCurrentIndex(0);
    // One parameter decides both the box and its list, so the providers are not read where the box
    // is hidden.
    const bool executante = ParametroAparado("SolicitaParaExecutante") == QLatin1String("S");
    GroupBox3->setVisible(executante);
    if (executante)
        Solicitante->open();
    TipoAtendimentoTISS->open();
    // The Planserv external and double prints, with the latter's printer box, appear when the
    // current company's state is "BA". Without an open company table they stay hidden. This is
    // settled once, while the form is made.
    const bool bahia = d.Empresas && d.Empresas->active() &&
                       d.Empresas->field(QStringLiteral("UF")).asString().trimmed() == QLatin1String("BA");
    BitBtn6->setVisible(bahia);
    BitBtn5->setVisible(bahia);
    CheckBox4->setVisible(bahia);
    // The shared list is opened only if it is closed, which leaves its current row alone when it
    // is in use. The OPME tab reads that row to choose the templates.
    if (d.Medicos && !d.Medicos->active())
        d.Medicos->open();
}

// Accept, reject, Escape and the window's close button all end here, so the request is closed
// whichever way the dialog goes. It has to happen at this point because the form is kept and its
// destructor does not run between showings.
void TSolicitaInter::done(int result)
{
    FechaSolicitacao();
    QDialog::done(result);
}
