// The page "Serviços - F8": what the hospital did for the patient (the items of every
// attendance, the stays, the movements of the outpatient chart, the extract of military
// patients), the clinical notes per professional, and the merge of a duplicate patient
// into the one shown.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xAcessos.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/util/BrFormat.h"
#include "registry/Pacientes.h"
#include "registry/PacientesListas.h"
#include "core/xParametros.h"

// Holds one function for the whole program, assigned through the returned reference. It is empty
// until then, and AbreAtendimentoDaLista does nothing while it is.
std::function<void()>& MapaCentroCirurgico()
{
    static std::function<void()> mapa;
    return mapa;
}

// Turns a one-character code from 1 to 7 into its text: "3" gives index 2, "3-Transferência". An
// empty value, "10", "8" or a letter ends as an empty text, because n is then 0 or out of range.
QString MotivoAltaServicos(const QString& motivo)
{
    static const QStringList textos{"1-Alta",     "2-Óbito",     "3-Transferência", "4-Outros",
                                    "5-Suspensas", "6-A pedido", "7-Internação"};
    const int n = motivo.trimmed().size() == 1 ? motivo.trimmed().toInt() : 0;
    return n >= 1 && n <= 7 ? textos.at(n - 1) : QString();
}

// Same lookup as MotivoAltaServicos with its own texts: they carry no number, and 4 reads "Evasão"
// here but "4-Outros" there, so one list cannot stand in for the other.
QString MotivoAltaInternamentos(const QString& motivo)
{
    static const QStringList textos{"Alta",      "Óbito",    "Transferência", "Evasão",
                                    "Suspensas", "A pedido", "Internação"};
    const int n = motivo.trimmed().size() == 1 ? motivo.trimmed().toInt() : 0;
    return n >= 1 && n <= 7 ? textos.at(n - 1) : QString();
}

namespace {
namespace WS_UNIDADE {

// Dereferences Dados, so that object must exist before the page builds its queries.
db::DataSet* consulta(QObject* dono, const char* nome, const QStringList& linhas)
{
    return DataSetFatura(*Dados, dono, nome, linhas);
}

ui::DBGrid* grade(QWidget* pai, const char* nome, db::DataSource* fonte)
{
    auto* g = new ui::DBGrid(fonte, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// Columns are read-only unless the caller says otherwise. The reference returned lets the caller
// go on setting the column up, as is done with the pick list of LIBERADO_EXAME.
ui::GridColumn& coluna(ui::DBGrid* g, const char* campo, const QString& titulo, bool somenteLeitura = true)
{
    ui::GridColumn& c = g->addColumn(QString::fromLatin1(campo), titulo);
    c.readOnly = somenteLeitura;
    return c;
}

// The patient's key into the query and the query (re)opened.
void reabre(db::DataSet& ds, const QVariant& codigopac)
{
    // Closing first makes the open run the query again with the new key. Called with the same key,
    // it therefore works as a refresh.
    ds.close();
    ds.param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    ds.open();
}

// Evens out only case and outer blanks for the merge comparison: " Ana " equals "ANA", but "JOÃO"
// and "JOAO" still differ, as do names with a different number of blanks inside.
QString normal(const QString& s)
{
    return s.trimmed().toUpper();
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the page once: queries first, then the data sources over them, then the widgets bound to
// those sources, and the signals last. No query is opened here; that waits for abreListasServicos
// and abreSubPagina, when the patient's key is known. Tela2, TabProcedimentos and TabFichaClinica
// must already have a QVBoxLayout, since their layouts are cast without a check.
void TCad_Pacientes::criaServicos()
{
    namespace d = WS_UNIDADE;
    // An item needs its attendance (inner join), but stays in the list when its procedure,
    // professional, plan, type or speciality has no matching row; those columns are then null. The
    // latest attendance date comes first, and INDICE orders the items within a date.
    Procedimentos = d::consulta(
        this, "Procedimentos",
        {"SELECT CPS2.INDICE, CPS1.A_DATAFAT, CPS2.HORA, TIPO.DESCRICAO AS TIPO, CPS1.CODIGOCPS, SERVICOS.A_CODAMB,",
         "  SERVICOS.A_NOME AS PROCEDIMENTO, CPS2.LIBERADO_EXAME, CPS2.DATAENTREGA, CONVENIO.A_NOME AS NOMECONVENIO,",
         "  CPS1.PLANO, MEDICOS.A_NOME AS PROFISSIONAL, ESPECIALIDADE.NOME AS NOMEESPECIALIDADE, CPS1.A_CID, CPS2.DHE,",
         "  CPS2.VALOR, CPS1.DATASAIDA, CPS1.HORASAIDA, CPS1.MOTIVO, CPS1.FATURA",
         "FROM CPS2",
         "INNER JOIN CPS1 ON (CPS1.CODIGOCPS = CPS2.CODIGOCPS2)",
         "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV)",
         "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS)",
         "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)",
         "LEFT JOIN TIPO ON (TIPO.TIPO = CPS1.CODIGOPLA)",
         "LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = CPS1.ESPECIALIDADE)",
         "WHERE CPS1.CODIGOPAC = :CODIGOPAC",
         "ORDER BY CPS1.A_DATAFAT DESC, CPS2.INDICE"});
    // Only the exam release and its delivery date change here, by the item's key.
    Procedimentos->modifySql().setLines({"UPDATE CPS2 SET LIBERADO_EXAME = :LIBERADO_EXAME, DATAENTREGA = :DATAENTREGA",
                                         "WHERE INDICE = :OLD_INDICE"});
    // DescMotivo is not in the SELECT: it is declared as a calculated field and filled for a row
    // from its MOTIVO, so it can be shown in the grid but is never part of the UPDATE.
    dados::declaraCampos(*Procedimentos, {{"DescMotivo", db::FieldType::String, 20, dados::Calculado}});
    Procedimentos->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("DescMotivo")).setValue(MotivoAltaServicos(ds.field(QStringLiteral("MOTIVO")).asString()));
    };
    Dados->RegistraChave(*Procedimentos, QStringLiteral("INDICE"));
    Procedimentos->afterPost = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };

    // One row per attendance rather than per item. CODIGOPLA, which the query above joins to TIPO,
    // limits the list to types 3 and 7. The professional shown is the attendance's MEDRESP, not
    // the one of an item.
    Internamentos = d::consulta(
        this, "Internamentos",
        {"SELECT CPS1.CODIGOCPS, CPS1.A_DATAFAT, CPS1.A_HORA, CONVENIO.A_NOME AS NOMECONVENIO,",
         "  MEDICOS.A_NOME AS MEDRESP, ESPECIALIDADE.NOME AS NOMEESPECIALIDADE, CPS1.A_CID, CPS1.PRINCIPAL,",
         "  CPS1.DATASAIDA, CPS1.HORASAIDA, CPS1.MOTIVO, CPS1.LIQUIDO",
         "FROM CPS1",
         "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)",
         "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
         "LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = CPS1.ESPECIALIDADE)",
         "WHERE CPS1.CODIGOPAC = :CODIGOPAC AND CPS1.CODIGOPLA IN (3, 7)",
         "ORDER BY CPS1.A_DATAFAT DESC"});
    dados::declaraCampos(*Internamentos, {{"DESCMOTIVO", db::FieldType::String, 20, dados::Calculado}});
    Internamentos->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("DESCMOTIVO"))
            .setValue(MotivoAltaInternamentos(ds.field(QStringLiteral("MOTIVO")).asString()));
    };

    // The patient is known only through the attendance in INTER2NO, so the condition on
    // CPS1.CODIGOPAC drops movements without one. A movement whose user has no row in USUARIOS
    // still appears, with an empty name.
    Posse = d::consulta(this, "Posse",
                        {"SELECT P.INDICE, P.DATA, P.INTER2NO, P.USUARIO, U.A_NOME", "FROM POSSE P",
                         "LEFT JOIN CPS1 ON (CPS1.CODIGOCPS = P.INTER2NO)",
                         "LEFT JOIN USUARIOS U ON (U.CODIGO = P.USUARIO)",
                         "WHERE CPS1.CODIGOPAC = :CODIGOPAC AND P.AMBULATORIO = 'S'", "ORDER BY P.DATA DESC"});
    PacienteCPR = d::consulta(this, "PacienteCPR",
                              {"SELECT * FROM PACIENTECPR", "WHERE CODIGOPAC = :CODIGOPAC",
                               "ORDER BY DATAATEND, DATAVENC"});
    // Takes POSTO as its parameter instead of CODIGOPAC, so reabre cannot open it;
    // abreListasServicos sets it by hand.
    Posto2 = d::consulta(this, "Posto2", {"SELECT COD, DESCR, MARGEM FROM POSTO", "WHERE COD = :POSTO"});
    // Ordered by professional, so the navigation buttons of the clinical notes step from one
    // professional to the next. Notes whose MEDICO has no row in MEDICOS are left out by the inner
    // join.
    CPSAMEV = d::consulta(this, "CPSAMEV",
                          {"SELECT CPSAMEV.ANAMENESE, CPSAMEV.EVOLUCAO, MEDICOS.A_NOME FROM CPSAMEV",
                           "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPSAMEV.MEDICO)",
                           "WHERE CPSAMEV.CODIGOPAC = :CODIGOPAC", "ORDER BY CPSAMEV.MEDICO"});
    xProcedimentos = new db::DataSource(Procedimentos, this);
    xInternamentos = new db::DataSource(Internamentos, this);
    xPosse = new db::DataSource(Posse, this);
    xPacienteCPR = new db::DataSource(PacienteCPR, this);
    xCPSAMEV = new db::DataSource(CPSAMEV, this);

    // The page's buttons, beside its header.
    auto* botoes = new QHBoxLayout;
    BotaoImpressao = new QPushButton(QStringLiteral("Impressão"), Tela2);
    BotaoImpressao->setObjectName(QStringLiteral("BotaoImpressao"));
    BotaoImpressao->setToolTip(QStringLiteral("Imprimir Lista de Serviços do Paciente"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), Tela2);
    BotaoUnificar = new QPushButton(QStringLiteral("Unificar Pacientes"), Tela2);
    BotaoUnificar->setObjectName(QStringLiteral("BotaoUnificar"));
    BotaoRelatorio = new QPushButton(QStringLiteral("Relatório"), Tela2);
    BotaoRelatorio->setObjectName(QStringLiteral("BotaoRelatorio"));
    DiretoImpressoraFin = new QCheckBox(QStringLiteral("Direto p/ Impressora"), Tela2);
    DiretoImpressoraFin->hide();
    for (QWidget* w : {static_cast<QWidget*>(BotaoImpressao), static_cast<QWidget*>(DiretoImpressora),
                       static_cast<QWidget*>(BotaoUnificar), static_cast<QWidget*>(BotaoRelatorio),
                       static_cast<QWidget*>(DiretoImpressoraFin)})
        botoes->addWidget(w);
    botoes->addStretch();
    // Index 1 puts the buttons right after the first item of the page's layout.
    static_cast<QVBoxLayout*>(Tela2->layout())->insertLayout(1, botoes);
    {
        // The text starts empty, so the box is shown only if the parameter comes back as exactly
        // "S". While it stays hidden it also stays unchecked, and the "Relatório" button then asks
        // for the preview.
        QString acupuntura;
        BuscaParametro(QStringLiteral("Acumpuntura"), acupuntura);
        DiretoImpressoraFin->setVisible(acupuntura == QLatin1String("S"));
    }
    // Reads the key at the moment of the click, so the buttons follow whichever patient is current
    // by then. Without a patient the key is 0.
    const auto chave = [] {
        db::DataSet& p = *Dados->Paciente;
        return p.active() && !p.isEmpty() ? p.field(QStringLiteral("CODIGOPAC")).asLargeInt() : qint64(0);
    };
    ui::connect(BotaoImpressao, &QPushButton::clicked, this,
                [this, chave] { CriaListaPacServicos().Imprime(chave(), DiretoImpressora->isChecked()); });
    ui::connect(BotaoRelatorio, &QPushButton::clicked, this,
                [this, chave] { CriaListaPacServicosFin().Imprime(chave(), DiretoImpressoraFin->isChecked()); });

    // "Procedimentos"
    auto* lp = static_cast<QVBoxLayout*>(TabProcedimentos->layout());
    auto* divisor = new QSplitter(Qt::Vertical, TabProcedimentos);
    GradeProcedimentos = d::grade(divisor, "GradeProcedimentos", xProcedimentos);
    d::coluna(GradeProcedimentos, "A_DATAFAT", QStringLiteral("Data"));
    d::coluna(GradeProcedimentos, "HORA", QStringLiteral("Hora"));
    d::coluna(GradeProcedimentos, "TIPO", QStringLiteral("Tipo"));
    d::coluna(GradeProcedimentos, "CODIGOCPS", QStringLiteral("Atend. nº"));
    d::coluna(GradeProcedimentos, "A_CODAMB", QStringLiteral("Cod. AMB"));
    d::coluna(GradeProcedimentos, "PROCEDIMENTO", QStringLiteral("Procedimento"));
    // This column and DATAENTREGA are the only ones opened for typing, matching the two columns
    // the UPDATE of Procedimentos writes. Making another column editable needs that statement
    // extended as well.
    d::coluna(GradeProcedimentos, "LIBERADO_EXAME", QStringLiteral("Liberado exame"), false).pickList =
        QStringList{QStringLiteral("S"), QStringLiteral("N")};
    d::coluna(GradeProcedimentos, "DATAENTREGA", QStringLiteral("Data entrega"), false);
    d::coluna(GradeProcedimentos, "NOMECONVENIO", QStringLiteral("Convênio"));
    d::coluna(GradeProcedimentos, "PLANO", QStringLiteral("Plano"));
    d::coluna(GradeProcedimentos, "PROFISSIONAL", QStringLiteral("Profissional"));
    d::coluna(GradeProcedimentos, "NOMEESPECIALIDADE", QStringLiteral("Especialidade"));
    d::coluna(GradeProcedimentos, "A_CID", QStringLiteral("CID 10"));
    d::coluna(GradeProcedimentos, "DHE", QStringLiteral("DHE"));
    d::coluna(GradeProcedimentos, "DATASAIDA", QStringLiteral("Data saída"));
    d::coluna(GradeProcedimentos, "HORASAIDA", QStringLiteral("Hora saída"));
    d::coluna(GradeProcedimentos, "DescMotivo", QStringLiteral("Motivo alta"));
    d::coluna(GradeProcedimentos, "FATURA", QStringLiteral("Fatura"));
    GradeProcedimentos->setEditingEnabled(true);
    auto* baixo = new QWidget(divisor);
    auto* lb = new QHBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    auto* internamentos = new QGroupBox(QStringLiteral("Internamentos"), baixo);
    new QVBoxLayout(internamentos);
    GradeInternamentos = d::grade(internamentos, "GradeInternamentos", xInternamentos);
    // The first std::pair fixes the type of the whole list, which lets the other entries be plain
    // braces. The titles are narrow literals with accents, hence fromUtf8 instead of fromLatin1.
    for (auto [campo, titulo] : {std::pair{"A_DATAFAT", "Data"}, {"A_HORA", "Hora"}, {"CODIGOCPS", "Atend. nº"},
                                 {"NOMECONVENIO", "Convênio"}, {"MEDRESP", "Profissional"},
                                 {"NOMEESPECIALIDADE", "Especialidade"}, {"A_CID", "CID 10"},
                                 {"PRINCIPAL", "Procedimento"}, {"DATASAIDA", "Data saída"},
                                 {"HORASAIDA", "Hora saída"}, {"DESCMOTIVO", "Motivo alta"}})
        d::coluna(GradeInternamentos, campo, QString::fromUtf8(titulo));
    internamentos->layout()->addWidget(GradeInternamentos);
    auto* posse = new QGroupBox(QStringLiteral(" Lista de Movimentação do Prontuário"), baixo);
    new QVBoxLayout(posse);
    GradePosse = d::grade(posse, "GradePosse", xPosse);
    d::coluna(GradePosse, "DATA", QStringLiteral("Data"));
    d::coluna(GradePosse, "USUARIO", QStringLiteral("Usuário"));
    d::coluna(GradePosse, "A_NOME", QStringLiteral("Nome do Usuário"));
    posse->layout()->addWidget(GradePosse);
    GrupoExtrato = new QGroupBox(QStringLiteral(" Extrato do Paciente "), baixo);
    GrupoExtrato->setObjectName(QStringLiteral("GrupoExtrato"));
    new QVBoxLayout(GrupoExtrato);
    GradeExtrato = d::grade(GrupoExtrato, "GradeExtrato", xPacienteCPR);
    for (auto [campo, titulo] : {std::pair{"PARCELA", "Parcela"}, {"DATAVENC", "Data Venc"}, {"VALOR", "Valor"},
                                 {"DATABAIXA", "Data Baixa"}, {"DATAATEND", "Data Lançamento"}, {"TIPO", "Tipo"}})
        d::coluna(GradeExtrato, campo, QString::fromUtf8(titulo));
    TetoContribuicao = new QLabel(QStringLiteral("Teto para Contribuição"), GrupoExtrato);
    GrupoExtrato->layout()->addWidget(GradeExtrato);
    GrupoExtrato->layout()->addWidget(TetoContribuicao);
    // Hidden from the start; abreListasServicos shows it for military installations when the user
    // may see it.
    GrupoExtrato->hide();
    lb->addWidget(internamentos, 2);
    lb->addWidget(posse, 1);
    lb->addWidget(GrupoExtrato, 1);
    lp->addWidget(divisor);

    // "Ficha Clinica"
    auto* lf = static_cast<QVBoxLayout*>(TabFichaClinica->layout());
    auto* nav = new QHBoxLayout;
    FichaProfissional = new ui::DBText(xCPSAMEV, QStringLiteral("A_NOME"), TabFichaClinica);
    nav->addWidget(FichaProfissional, 1);
    // Captures the local nav by reference, which holds because the lambda is used only while this
    // method runs.
    const auto botaoFicha = [&](const QString& texto) {
        auto* b = new QToolButton(TabFichaClinica);
        b->setText(texto);
        nav->addWidget(b);
        return b;
    };
    FichaPrimeiro = botaoFicha(QStringLiteral("|<"));
    FichaAnterior = botaoFicha(QStringLiteral("<"));
    FichaProximo = botaoFicha(QStringLiteral(">"));
    FichaUltimo = botaoFicha(QStringLiteral(">|"));
    lf->addLayout(nav);
    FichaEvolucao = new ui::DBRichEdit(TabFichaClinica);
    FichaEvolucao->bind(xCPSAMEV, QStringLiteral("EVOLUCAO"));
    FichaAnamnese = new ui::DBRichEdit(TabFichaClinica);
    FichaAnamnese->bind(xCPSAMEV, QStringLiteral("ANAMENESE"));
    for (ui::DBRichEdit* r : {FichaEvolucao, FichaAnamnese}) {
        // The notes are only consulted here: both boxes follow the current row of CPSAMEV and take
        // no typing.
        r->setDataReadOnly(true);
        lf->addWidget(r, 1);
    }
    ui::connect(FichaPrimeiro, &QToolButton::clicked, this, [this] { CPSAMEV->first(); });
    ui::connect(FichaAnterior, &QToolButton::clicked, this, [this] { CPSAMEV->prior(); });
    ui::connect(FichaProximo, &QToolButton::clicked, this, [this] { CPSAMEV->next(); });
    ui::connect(FichaUltimo, &QToolButton::clicked, this, [this] { CPSAMEV->last(); });

    // Registers which queries belong to a sub-page. abreSubPagina gives those listed the patient's
    // key under the name CODIGOPAC, so a query added here must have that parameter; fechaSubPagina
    // posts and closes them.
    listasDaSubPagina_.insert(TabFichaClinica, {CPSAMEV});
    criaAlergias();
    criaFamilia();
    criaAutorizacao();

    ui::connect(BotaoUnificar, &QPushButton::clicked, this, &TCad_Pacientes::UnificarPacientesClick);
    // Both lists select CODIGOCPS, the column AbreAtendimentoDaLista reads from the grid it is
    // given.
    for (ui::DBGrid* g : {GradeProcedimentos, GradeInternamentos}) {
        g->onDblClick = [this](ui::DBGrid& grade) { AbreAtendimentoDaLista(&grade); };
    }
    // The chart movements open the attendance of the services list's current row.
    GradePosse->onDblClick = [this](ui::DBGrid&) { AbreAtendimentoDaLista(GradeProcedimentos); };
    // The signal comes after the page has changed, so paginaAnterior_ is what tells which page was
    // left. Leaving is handled before entering, and the member is updated between the two.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        QWidget* agora = PageControl1->currentWidget();
        if (paginaAnterior_ == Tela2 && agora != Tela2)
            Tela2Exit();
        paginaAnterior_ = agora;
        if (agora == Tela2)
            Tela2Enter();
        if (agora == Imagens)
            ImagensEnter();
    });
    ui::connect(PageControl4, &QTabWidget::currentChanged, this, [this] { PageControl4Change(); });
}

// Runs the services lists again for the current patient and, in military installations, prepares
// the extract and the contribution ceiling. Entering the page, reloading it and a finished merge
// all end up here.
void TCad_Pacientes::abreListasServicos()
{
    namespace d = WS_UNIDADE;
    db::DataSet& p = *Dados->Paciente;
    // Key 0 stands in when no patient is current, so the queries still open with a defined
    // parameter.
    const QVariant codigo = p.active() && !p.isEmpty() ? p.field(QStringLiteral("CODIGOPAC")).value() : QVariant(0);
    d::reabre(*Procedimentos, codigo);
    d::reabre(*Internamentos, codigo);
    d::reabre(*Posse, codigo);
    // Elsewhere the extract group stays hidden, and neither PacienteCPR nor Posto2 is opened from
    // here.
    if (!militar()) {
        GrupoExtrato->hide();
        return;
    }
    // Unlike the three lists above, the extract runs again only if it is closed or holds another
    // patient's key. Tela2Exit leaves it open, so coming back to the same patient reuses its rows.
    if (!PacienteCPR->active() || PacienteCPR->param(QStringLiteral("CODIGOPAC")).value() != codigo)
        d::reabre(*PacienteCPR, codigo);
    // The master user, and the users given the right to see it.
    const bool direito = VerificaAcesso(QStringLiteral("Exibir Extrato do Paciente"), 0, 0, 0, QStringLiteral("P"));
    GrupoExtrato->setVisible(Dados->UsuarioLogado() == 1 || direito);
    // Without a patient the parameter is null; an SQL comparison with null matches no row, so
    // Posto2 comes back empty and the caption shows no amount.
    Posto2->close();
    Posto2->param(QStringLiteral("POSTO")).setValue(p.active() && !p.isEmpty() ? p.field(QStringLiteral("POSTO")).value()
                                                                               : QVariant());
    Posto2->open();
    // Rebuilt from the fixed text each time, so amounts of earlier patients do not pile up. A
    // MARGEM of 500 gives "Teto para Contribuição 500".
    TetoContribuicao->setText(
        QStringLiteral("Teto para Contribuição") +
        (Posto2->isEmpty() ? QString() : QStringLiteral(" ") + Posto2->field(QStringLiteral("MARGEM")).asString()));
}

// Opens the authorizations and then the sub-page on show. If that is the authorizations
// themselves, the first call is skipped and they are opened just once. Recording
// subPaginaAnterior_ here lets the next PageControl4Change close the right sub-page.
void TCad_Pacientes::Tela2Enter()
{
    // The authorizations follow the patient whichever sub-page is shown.
    if (PageControl4->currentWidget() != TabAutorizacoes)
        abreSubPagina(TabAutorizacoes);
    subPaginaAnterior_ = PageControl4->currentWidget();
    abreSubPagina(subPaginaAnterior_);
}

// Closes the two large lists by name, then whatever the visible sub-page has registered, posting
// its pending edits on the way. Tela2Enter opens them again.
void TCad_Pacientes::Tela2Exit()
{
    Internamentos->close();
    Procedimentos->close();
    fechaSubPagina(PageControl4->currentWidget());
}

// Has three ways to load a sub-page: the services lists and the family have methods of their own,
// and the others go through listasDaSubPagina_. A sub-page with no entry there yields an empty
// list, so nothing is opened.
void TCad_Pacientes::abreSubPagina(QWidget* sub)
{
    if (sub == TabProcedimentos) {
        abreListasServicos();
        return;
    }
    if (sub == TabFamilia) {
        AbreUnidadeFamilia();
        return;
    }
    db::DataSet& p = *Dados->Paciente;
    const QVariant codigo = p.active() && !p.isEmpty() ? p.field(QStringLiteral("CODIGOPAC")).value() : QVariant(0);
    for (db::DataSet* ds : listasDaSubPagina_.value(sub))
        WS_UNIDADE::reabre(*ds, codigo);
}

// Counterpart of abreSubPagina, run when a sub-page is left. The services lists are not closed by
// name here, only in Tela2Exit.
void TCad_Pacientes::fechaSubPagina(QWidget* sub)
{
    if (sub == TabFamilia)
        FechaUnidadeFamilia();
    for (db::DataSet* ds : listasDaSubPagina_.value(sub)) {
        // A row still being edited or inserted is posted before the close, so what the user typed
        // is not dropped by changing the sub-page.
        if (ds->state() == db::State::Edit || ds->state() == db::State::Insert)
            ds->post();
        ds->close();
    }
}

// Closes the sub-page that was left and opens the new one. The signal arrives after the change, so
// the one left is known only from subPaginaAnterior_, which is null until a first sub-page has
// been recorded.
void TCad_Pacientes::PageControl4Change()
{
    QWidget* agora = PageControl4->currentWidget();
    if (subPaginaAnterior_ && subPaginaAnterior_ != agora)
        fechaSubPagina(subPaginaAnterior_);
    subPaginaAnterior_ = agora;
    // With another main page in front, only the change is recorded; Tela2Enter opens the sub-page
    // when the user gets there.
    if (PageControl1->currentWidget() != Tela2)
        return;
    // The services lists may still be open from before and are then kept as they are, row position
    // included. Other sub-pages are opened again on each change.
    if (agora != TabProcedimentos || !Procedimentos->active())
        abreSubPagina(agora);
}

// Reloads what the user is looking at. It does nothing while another main page is shown, because
// Tela2Enter loads the data on arrival.
void TCad_Pacientes::RecarregaServicos()
{
    if (PageControl1->currentWidget() != Tela2)
        return;
    abreSubPagina(PageControl4->currentWidget());
    // The documents sit on an inner tab of the authorizations and have their own loading method,
    // so they are reloaded after the authorizations, and only while that tab is in front.
    if (PageControl4->currentWidget() == TabAutorizacoes &&
        PageControlAutorizacao->currentWidget() == TabDocumentosAutorizacao)
        AbreDocumentosAutorizacao();
}

// Opens the attendance of the grid's current row. A missing grid, source or dataset, a closed list
// and an empty list all end without any action.
void TCad_Pacientes::AbreAtendimentoDaLista(ui::DBGrid* grade)
{
    db::DataSet* lista = grade && grade->dataSource() ? grade->dataSource()->dataSet() : nullptr;
    if (!lista || !lista->active() || lista->isEmpty())
        return;
    // Copied before the other window opens, so nothing that window does to the list can change
    // which attendance is looked for.
    const QVariant atendimento = lista->field(QStringLiteral("CODIGOCPS")).value();
    // Calling an empty std::function would throw, so the check on MapaCentroCirurgico has to come
    // before the call below.
    if (atendimento.isNull() || !MapaCentroCirurgico())
        return;
    // The function runs first and CPS1 is positioned afterwards, so a move of CPS1 made while
    // opening cannot undo the positioning.
    MapaCentroCirurgico()();
    Dados->PosicionaNaChave(*Dados->CPS1, atendimento);
}

// Merges a duplicate, whose key is typed in, into the patient on screen. The typed key is the
// origin and the current patient the destination. The procedure is called only after the origin is
// found, the user confirms and four identifying fields agree; each earlier exit leaves both
// patients as they were.
void TCad_Pacientes::UnificarPacientesClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& destino = *Dados->Paciente;
    if (!destino.active() || destino.isEmpty())
        return;
    // No answer and a blank answer both end quietly, without a warning.
    const std::optional<QString> resposta =
        ui::Dialogs::inputQuery(QStringLiteral("Cód do Paciente Duplicado"), QStringLiteral("Cód do Paciente"));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    bool numero = false;
    // For a text such as "12A" the conversion sets numero to false and returns 0, so the flag, not
    // the value, tells whether a number was typed.
    const qint64 chave = resposta->trimmed().toLongLong(&numero);
    // A dataset of its own reads the duplicate, so the current row of Dados->Paciente, the
    // destination, does not move.
    db::DataSet origem(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    origem.sql().setLines({QStringLiteral("SELECT A_NOME, NASC, MAE, ENDERECO FROM paciente WHERE CODIGOPAC = :CODIGOPAC")});
    origem.param(QStringLiteral("CODIGOPAC")).setValue(numero ? chave : -1);
    origem.open();
    // Testing numero as well means the refusal of a non-number does not depend on the lookup with
    // -1 finding nothing.
    if (!numero || origem.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Paciente não encontrado"));
        return;
    }
    const qint64 chaveDestino = destino.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    // A patient is never merged into himself: the procedure would mark him inactive.
    if (chave == chaveDestino) {
        ui::Dialogs::warning(QStringLiteral("Paciente de origem e destino são o mesmo."));
        return;
    }
    const auto texto = [](db::DataSet& ds, const char* c) { return ds.field(QLatin1String(c)).asString(); };
    // Shows both keys and names before anything is compared; declining skips the comparison
    // warnings too.
    if (!ui::Dialogs::ask(QStringLiteral("Você gostaria realmente de Unificar os Prontuários?\rProntuário Origem:\r") +
                          QString::number(chave) + QStringLiteral("-") + texto(origem, "A_NOME") + QStringLiteral("\r") +
                          QStringLiteral("Prontuário Destino:") + QStringLiteral("\r") + QString::number(chaveDestino) +
                          QStringLiteral("-") + texto(destino, "A_NOME")))
        return;

    // A null birth date becomes an empty text: two patients without a date count as equal, while a
    // date on one side only counts as a difference.
    const auto data = [](db::DataSet& ds) {
        const db::Field& f = ds.field(QStringLiteral("NASC"));
        return f.isNull() ? QString() : util::formatDate(f.asDate());
    };
    // The value given as certo is the destination's and errado the origin's: the record on screen
    // is taken as the right one. The verb is a parameter because the wording changes with the
    // field.
    const auto aviso = [](const char* campo, const char* verbo, const QString& certo, const QString& errado) {
        ui::Dialogs::warning(QStringLiteral("Para unificação dos dados do paciente os campos: ") + QString::fromUtf8(campo) +
                             QStringLiteral(" ") + QString::fromUtf8(verbo) +
                             QStringLiteral(" exatamente iguais.\rCerto:  ") + certo + QStringLiteral("\r") +
                             QStringLiteral("Errado: ") + errado);
    };
    // Collects the result instead of leaving at the first difference. If name and address both
    // differ, the user gets two warnings in one attempt and can correct both before trying again.
    bool iguais = true;
    // Compares the normalised texts but shows the stored ones, so the user sees exactly what each
    // record holds.
    if (d::normal(texto(origem, "A_NOME")) != d::normal(texto(destino, "A_NOME"))) {
        aviso("Nome", "deve ser", texto(destino, "A_NOME"), texto(origem, "A_NOME"));
        iguais = false;
    }
    if (data(origem) != data(destino)) {
        aviso("Nascimento", "devem ser", data(destino), data(origem));
        iguais = false;
    }
    if (d::normal(texto(origem, "MAE")) != d::normal(texto(destino, "MAE"))) {
        aviso("Mãe", "devem ser", texto(destino, "MAE"), texto(origem, "MAE"));
        iguais = false;
    }
    if (d::normal(texto(origem, "ENDERECO")) != d::normal(texto(destino, "ENDERECO"))) {
        aviso("Endereço", "deve ser", texto(destino, "ENDERECO"), texto(origem, "ENDERECO"));
        iguais = false;
    }
    // One difference among the four is enough to stop. Fields empty on both sides count as equal
    // and do not stop the merge.
    if (!iguais)
        return;

    // The merge itself is done by the database procedure UNIPACIENTE, called through a SELECT:
    // opening this query is what starts it. The order of the keys matters, the duplicate going in
    // as ORIGEM and the patient on screen as DESTINO.
    db::DataSet une(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    une.sql().setLines({QStringLiteral("SELECT * FROM UNIPACIENTE(:ORIGEM, :DESTINO)")});
    une.param(QStringLiteral("ORIGEM")).setValue(chave);
    une.param(QStringLiteral("DESTINO")).setValue(chaveDestino);
    une.open();
    // Taken out before the query is closed, because the row is gone afterwards. If the procedure
    // returns no row, the message is empty.
    const QString detalhe = une.isEmpty() ? QString() : une.field(QStringLiteral("DETALHE")).asString();
    une.close();
    // Makes the merge permanent. The commit covers the whole of TransFatura, so other work pending
    // in that transaction is committed with it.
    Dados->conexoes().TransFatura->commitWork();
    ui::Dialogs::information(detalhe);
    // Reads the lists again after the commit so they reflect the merge; if they are closed, they
    // are read when the page is next opened.
    if (Procedimentos->active())
        abreListasServicos();
}
