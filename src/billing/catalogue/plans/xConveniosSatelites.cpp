// The lists that hang on the plan besides fees and materials: the specialties, services,
// sub-plans and contacts of the data module, the form's own lists (professional
// restrictions and prices, physiotherapy and hemodialysis codes, visits, credential codes,
// SUS blocks, FPO) with their stamps and checks, each opened only while its page shows,
// the release of every specialty, the services copy, the note clearing and the
// guide-number row that follows the plan.
#include "billing/catalogue/plans/xConvenios.h"

#include <QDateTime>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/convenios/xDadosConvenios.h"
#include "core/xRotinasNavegacao.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// A column the list does not have is skipped in silence, which lets the same stamping code serve
// lists with different columns. A misspelt column name therefore raises no error; it just never
// gets a value.
void poe(db::DataSet& ds, const char* coluna, const QVariant& valor)
{
    if (db::Field* f = ds.findField(QString::fromLatin1(coluna)))
        f->setValue(valor);
}

QDateTime agora()
{
    return QDateTime::currentDateTime();
}

// Is the page on screen: every tab control above it shows the page that holds it.
bool mostrada(QWidget* pagina)
{
    // Qt keeps tab pages inside a stacked widget owned by the tab control, so a page is recognised
    // by a stack as parent and a tab control as grandparent. The climb goes to the top: a page
    // that is current in an inner tab control still counts as hidden when the outer control shows
    // another page. A widget outside any tab control counts as shown.
    for (QWidget* w = pagina; w; w = w->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (abas && abas->currentWidget() != w)
            return false;
    }
    return true;
}

// The specialties grid's columns and the expressions they order by.
const char* const kOrdemEspecialidades[] = {"C.ESPECIALIDADE", "E.NOME",     "C.CODIGOAMB",
                                            "C.CODIGOAMB1",    "C.CONSULTA", "C.CONSULTA1",
                                            "C.ELETIVO",       "C.EMERGENCIA", "C.INTERNAMENTO"};

}  // namespace WS_UNIDADE
}  // namespace

// Creates the form's own lists and their handlers, without opening them. It must run before
// criaGradesSatelites, which hands these pointers and xNumeraGuia to the grids and edits. The
// order inside matters as well: lista() sets the basic handlers first, and the stamps are added on
// top.
void TCad_Convenios::criaSatelites()
{
    namespace u = WS_UNIDADE;
    const TDados::Conexoes& c = Dados->conexoes();
    // Gives every list the same base: connection, update table, key numbered from a generator, and
    // the current plan written into each new row. The handlers stored in the list capture only the
    // form, never this method's locals, because they run after it has returned.
    const auto lista = [&](const char* nome, const QStringList& linhas, const char* tabela, const char* chave,
                           const char* gerador, bool reabre = true) {
        auto* ds = new db::DataSet(c.Fatura, c.TransFatura, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines(linhas);
        ds->setUpdateTable(QString::fromLatin1(tabela), QString::fromLatin1(chave));
        ds->setGeneratorField(QString::fromLatin1(chave), QString::fromLatin1(gerador));
        Dados->RegistraChave(*ds, QString::fromLatin1(chave));
        // Since this handler fills the plan, later insert handlers must be chained to it; a plain
        // assignment would drop it and new rows would lose their CONVENIO.
        ds->afterInsert = [this](db::DataSet& d) { u::poe(d, "CONVENIO", CodigoAtual()); };
        if (reabre) {
            ds->afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
            ds->afterDelete = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
        } else {
            // The FPO list is committed after each store without reopening.
            ds->afterPost = [](db::DataSet& d) { d.transaction()->commitWork(); };
            ds->afterDelete = ds->afterPost;
        }
        return ds;
    };
    const auto doPlano = [](const char* tabela, const char* ordem) {
        return QStringList{QStringLiteral("SELECT * FROM %1 WHERE CONVENIO = :CONVENIO").arg(QString::fromLatin1(tabela)),
                           QString::fromLatin1(ordem)};
    };

    // The LEFT JOIN keeps a restriction in the list when its professional is not found in MEDICOS;
    // the name is then blank.
    MedicoResp = lista("MedicoResp",
                       {QStringLiteral("SELECT R.*, M.A_NOME FROM MEDICOREST R LEFT JOIN MEDICOS M ON (M.A_MEDICOS = R.A_MEDICOS)"),
                        QStringLiteral("WHERE R.CONVENIO = :CONVENIO ORDER BY M.A_NOME")},
                       "MEDICOREST", "INDICE", "GEN_MEDICOREST");
    PrecoMed = lista("PrecoMed",
                     {QStringLiteral("SELECT P.*, M.A_NOME FROM PRECOMEDICOCONV P LEFT JOIN MEDICOS M ON (M.A_MEDICOS = P.A_MEDICOS)"),
                      QStringLiteral("WHERE P.CONVENIO = :CONVENIO ORDER BY P.A_MEDICOS")},
                     "PRECOMEDICOCONV", "INDICE", "GEN_PRECOMEDICOCONV");
    FisioterapiaConv = lista("FisioterapiaConv", doPlano("FISIOTERAPIACONV", "ORDER BY ID"), "FISIOTERAPIACONV", "ID",
                             "GEN_FISIOTERAPIACONV");
    Hemodialiseconv = lista("Hemodialiseconv", doPlano("HEMODIALISECONV", "ORDER BY ID"), "HEMODIALISECONV", "ID",
                            "GEN_HEMODIALISECONV");
    // The key differs from list to list (SEQUENCIA here, ID or INDICE in others), and it is always
    // the field the generator fills.
    ConvVisita = lista("ConvVisita", doPlano("CONVVISITA", "ORDER BY DATA"), "CONVVISITA", "SEQUENCIA", "GEN_CONVVISITA");
    CONVCODCRED = lista("CONVCODCRED", doPlano("CONVCODCRED", "ORDER BY CODIGOAMB1"), "CONVCODCRED", "INDICE",
                        "GEN_CONVCODCRED");
    ConvServSUS = lista("ConvServSUS", doPlano("CONVSERVSUS", "ORDER BY PROCEDIMENTO"), "CONVSERVSUS", "INDICE",
                        "GEN_CONVSERVSUS");
    FPO_Proc = lista("FPO_Proc", doPlano("FPO_SUS", "ORDER BY INDICE"), "FPO_SUS", "INDICE", "GEN_FPO_SUS", false);
    // The order line is left empty: the form works with a single numbering row per plan.
    NumeraGuia = lista("NumeraGuia", doPlano("NUMERAGUIA", ""), "NUMERAGUIA", "INDICE", "GEN_NUMERAGUIA");
    // The row is stored by the plan's save, which commits it.
    NumeraGuia->afterPost = nullptr;
    // The number edits on the page bind to this source, so NumeraGuia must exist before it.
    xNumeraGuia = new db::DataSource(NumeraGuia, this);

    const auto usuario = [] { return Dados->UsuarioLogado(); };
    const auto encadeia = [](db::DataSet::Event& evento, db::DataSet::Event mais) {
        TDados::Encadeia(evento, std::move(mais));
    };
    // Inserts are stamped in the "1" columns and edits in the "2" columns, so the first author
    // survives later changes. The insert stamp is chained to keep the plan filling; the edit stamp
    // is assigned, since lista() sets no handler there.
    encadeia(PrecoMed->afterInsert, [=](db::DataSet& d) {
        u::poe(d, "USER1", usuario());
        u::poe(d, "DATA1", u::agora());
    });
    PrecoMed->afterEdit = [=](db::DataSet& d) {
        u::poe(d, "USER2", usuario());
        u::poe(d, "DATA2", u::agora());
    };
    // The two lists share one set of handlers because their stamp columns have the same names.
    for (db::DataSet* ds : {FisioterapiaConv, Hemodialiseconv}) {
        // The date of the stamps carries no time.
        encadeia(ds->afterInsert, [=](db::DataSet& d) {
            u::poe(d, "USER1", usuario());
            u::poe(d, "DATAUSER1", QDateTime(QDate::currentDate(), QTime(0, 0)));
            u::poe(d, "IP1", IPLocal);
            u::poe(d, "VERSAO1", VersaoPrograma);
        });
        ds->afterEdit = [=](db::DataSet& d) {
            u::poe(d, "USER2", usuario());
            u::poe(d, "DATAUSER2", QDateTime(QDate::currentDate(), QTime(0, 0)));
            u::poe(d, "IP2", IPLocal);
            u::poe(d, "VERSAO2", VersaoPrograma);
        };
    }
    encadeia(ConvVisita->afterInsert, [=](db::DataSet& d) {
        u::poe(d, "USER1", usuario());
        u::poe(d, "DATA1", u::agora());
    });
    ConvVisita->afterEdit = [=](db::DataSet& d) {
        u::poe(d, "USER2", usuario());
        u::poe(d, "DATA2", u::agora());
    };
    encadeia(CONVCODCRED->afterInsert, [=](db::DataSet& d) {
        u::poe(d, "CODUSER1", usuario());
        u::poe(d, "DATAUSER1", u::agora());
    });
    CONVCODCRED->afterEdit = [=](db::DataSet& d) {
        u::poe(d, "CODUSER2", usuario());
        u::poe(d, "DATAUSER2", u::agora());
    };
    // A new block starts with all three kinds at "N", so a row stored untouched holds a definite
    // answer instead of nulls.
    encadeia(ConvServSUS->afterInsert, [](db::DataSet& d) {
        for (const char* c1 : {"BPA_I", "BPA_C", "AIH"})
            u::poe(d, c1, QStringLiteral("N"));
    });
    // One stamp set before each post covers inserts and edits alike, so it tells only who stored
    // the row last.
    ConvServSUS->beforePost = [=](db::DataSet& d) {
        u::poe(d, "USERID", QString::number(usuario()));
        u::poe(d, "DATAUSERID", u::agora());
    };
    // The user goes in as text here, as in the SUS blocks, while the other lists store the number
    // itself.
    encadeia(FPO_Proc->afterInsert, [=](db::DataSet& d) {
        u::poe(d, "USER1", QString::number(usuario()));
        u::poe(d, "DATAUSER1", u::agora());
    });
    FPO_Proc->afterEdit = [=](db::DataSet& d) {
        u::poe(d, "USER2", QString::number(usuario()));
        u::poe(d, "DATAUSER2", u::agora());
    };
    using enum db::FieldType;
    // TIPO and the keys are declared as integers and the name as a joined column, because A_NOME
    // comes from MEDICOS and not from the table being updated.
    dados::declaraCampos(*MedicoResp, {{"INDICE", Integer}, {"A_MEDICOS", Integer}, {"CONVENIO", Integer},
                                       {"TIPO", Integer}, {"A_NOME", String, 50, dados::Juntado}});
    dados::declaraCampos(*PrecoMed, {{"INDICE", Integer}, {"A_MEDICOS", Integer}, {"CONVENIO", Integer},
                                     {"CODIGOAMB", String, 8}, {"A_NOME", String, 50, dados::Juntado}});
    dados::declaraCampos(*ConvServSUS, {{"INDICE", Integer}, {"CONVENIO", Integer}, {"PROCEDIMENTO", String, 10},
                                        {"BPA_I", String, 1}, {"BPA_C", String, 1}, {"AIH", String, 1}});
    db::Database& banco = *c.Fatura;
    db::Transaction* tr = c.TransFatura;
    // banco is itself a reference, so capturing it binds the database object and not a local. That
    // is what lets the validators below keep this lookup after the method has returned. An unknown
    // code gives a null result.
    const auto nomeDoProfissional = [&banco, tr](const QVariant& codigo) {
        return db::scalar(banco, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                          {{"A_MEDICOS", codigo}}, tr);
    };
    // A restriction names a registered professional; a price keeps an unknown code after the warning.
    MedicoResp->field(QStringLiteral("A_MEDICOS")).onValidate = [nomeDoProfissional](db::Field& f) {
        const QVariant nome = nomeDoProfissional(f.value());
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não Cadastrado"));
        f.dataSet().field(QStringLiteral("A_NOME")).setValue(nome);
    };
    // Unlike the restriction above, a blank code is accepted here without a lookup or a message.
    PrecoMed->field(QStringLiteral("A_MEDICOS")).onValidate = [nomeDoProfissional](db::Field& f) {
        if (f.asString().trimmed().isEmpty())
            return;
        const QVariant nome = nomeDoProfissional(f.value());
        if (nome.isNull())
            ui::Dialogs::warning(QStringLiteral("Profissional não Cadastrado"));
        else
            f.dataSet().field(QStringLiteral("A_NOME")).setValue(nome);
    };
    // "Sim"/"Não" of the SUS blocks store their first letter.
    for (const char* c1 : {"BPA_I", "BPA_C", "AIH"})
        ConvServSUS->field(QString::fromLatin1(c1)).onSetText = [](db::Field& f, const QString& texto) {
            TDados::CortaTexto(f, texto, 1);
        };
}

// Makes a grid over a list with its own data source and puts it at the end of the page's vertical
// layout, creating that layout when the page has none. Callers rely on this afterwards when they
// add buttons through layout(). Titles are read as UTF-8 for their accents, field names as
// Latin-1.
ui::DBGrid* TCad_Convenios::grade(QWidget* pai, db::DataSet* lista, const char* nome,
                                  std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    auto* g = servicos::nomeado(new ui::DBGrid(new db::DataSource(lista, this), pai), nome);
    for (const auto& [campo, titulo] : colunas)
        g->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    auto* l = qobject_cast<QVBoxLayout*>(pai->layout());
    if (!l)
        l = new QVBoxLayout(pai);
    l->addWidget(g);
    return g;
}

// Builds the grids and their buttons. The lists must already exist, both those of criaSatelites
// and those of the data module, because the pointers are taken as they stand at this moment.
void TCad_Convenios::criaGradesSatelites()
{
    // The column order here is tied to kOrdemEspecialidades: the title click uses the column's
    // position as an index into that array, so a column moved or added needs the same change
    // there.
    GridEspecialidades = grade(TabEspecialidades, DadosConvenios->EspecialidadeC, "GridEspecialidades",
                               {{"ESPECIALIDADE", "Codigo"}, {"NOME", "Especialidade"}, {"CODIGOAMB", "Codigo Consulta"},
                                {"CODIGOAMB1", "Codigo Visita"}, {"CONSULTA", "Consulta Eletiva"},
                                {"CONSULTA1", "Consulta Emergência"}, {"ELETIVO", "Eletivo"},
                                {"EMERGENCIA", "Emergência"}, {"INTERNAMENTO", "Internamento"}});
    LiberarEspecialidades = servicos::botao(QStringLiteral("Liberar Todas as Especialidades Médicas"),
                                            "LiberarEspecialidades", TabEspecialidades);
    // The button is added after the grid because grade() guarantees the page has a layout by then,
    // and so that it sits below the grid.
    TabEspecialidades->layout()->addWidget(LiberarEspecialidades);
    GridServicos = grade(TabServicos, DadosConvenios->ServicoC, "GridServicos",
                         {{"TIPO", "Tipo"}, {"CODIGOAMB1", "Inicial"}, {"CODIGOAMB2", "Final"}, {"SERVICO", "Serviço"},
                          {"AUTORIZA", "Autoriza"}, {"EMPRESA", "Empr."}, {"CODCRED", "Cod. Credenciamento"},
                          {"AMB", "Amb."}, {"EMG", "Emg."}, {"INTER", "Int."}, {"COBRAR", "Cobrar"}, {"VIA", "VIA Alt."}});
    CopiarServicos = servicos::botao(QStringLiteral("Copiar do convênio número..."), "CopiarServicos", TabServicos);
    LimparObservacao = servicos::botao(QStringLiteral("Limpar dados da Observação"), "LimparObservacao", TabServicos);
    TabServicos->layout()->addWidget(CopiarServicos);
    TabServicos->layout()->addWidget(LimparObservacao);
    GridPlanos = grade(TabPlanos, DadosConvenios->ConvPlano, "GridPlanos",
                       {{"CODIGO", "Codigo Plan."}, {"CODPLANO", "Plano"}, {"DESCRICAO", "Descrição"},
                        {"PRODUTO", "Produto"}, {"ACOMODACAO", "Acomodação"}, {"AMBULATORIO", "Ambulatório"},
                        {"PERCENTUALPLANO", "Percentual"}, {"SUSPENSO", "Suspenso"}});
    GridRestricao = grade(TabRestricao, MedicoResp, "GridRestricao",
                          {{"A_MEDICOS", "Cod. Prof."}, {"A_NOME", "Profissional"}, {"TIPO", "Tipo"}});
    GridPrecoMed = grade(TabPrecoProf, PrecoMed, "GridPrecoMed",
                         {{"A_MEDICOS", "Prof."}, {"A_NOME", "Nome"}, {"CODIGOAMB", "Codigo"}, {"VALOR", "Valor"},
                          {"VALOREMERGENCIA", "Valor Emergência"}, {"VALORINTERNAMENTO", "Valor Internamento"}});
    GridFisioterapia = grade(TabFisioterapia, FisioterapiaConv, "GridFisioterapia", {{"CODIGOAMB", "Codigo"}});
    GridHemodialise = grade(TabHemodialise, Hemodialiseconv, "GridHemodialise", {{"CODIGOAMB", "Codigo"}});
    // This grid goes into a panel inside the page, found by its object name, so the panel must
    // already have been created under exactly that name.
    GridContatos = grade(TabContatos->findChild<QWidget*>(QStringLiteral("PainelContatos")), DadosConvenios->Contatos,
                         "GridContatos",
                         {{"NOME", "Nome"}, {"FUNCAO", "Função"}, {"TELEFONE", "Telefone"}, {"CELULAR", "Celular"},
                          {"RAMAL", "Ramal"}, {"EMAIL", "E-mail"}});
    GridVisitas = grade(GrupoVisitas, ConvVisita, "GridVisitas",
                        {{"DATA", "Data"}, {"ASSUNTO", "Assunto"}, {"SITUACAO", "Situação"}});
    GridCodCred = grade(TabCodCred, CONVCODCRED, "GridCodCred",
                        {{"CODIGOPLA", "Tipo"}, {"CODIGOAMB1", "Inicial"}, {"CODIGOAMB2", "Final"}, {"CODCRED", "Cód de Cred."}});
    GridBloqueio = grade(TabBloqueio, ConvServSUS, "GridBloqueio",
                         {{"PROCEDIMENTO", "Cód. Procedimento"}, {"BPA_I", "BPA Ind"}, {"BPA_C", "BPA Cons"}, {"AIH", "AIH"},
                          {"DATAINICIO", "Início"}, {"DATAFIM", "Fim"}});
    GridFPO = grade(TabFPO, FPO_Proc, "GridFPO",
                    {{"PROCEDIMENTO", "Procedimento"}, {"QUANTIDADE", "Quantidade"}, {"INICIO", "Início"}, {"FIM", "Fim"}});

    // " Numeração de Guias ": the first and last number of each guide kind.
    auto* g = new QGridLayout(GrupoNumeracao);
    // Each name gives two fields of NUMERAGUIA: the plain column for the first number and the one
    // with the FIM_ prefix for the last.
    const std::pair<const char*, const char*> guias[] = {
        {"CONSULTA", "Guia de Consultas"},          {"SADT", "Procedimento SADT"},
        {"INTERNACAO", "Resumo Internação"},        {"SOLICITA_INTER", "Sol. de Internação"},
        {"HONO_INDIVIDUAL", "Honorário Individual"},
    };
    int linha = 0;
    for (const auto& [coluna, legenda] : guias) {
        g->addWidget(new QLabel(QString::fromUtf8(legenda), GrupoNumeracao), linha, 0);
        for (int fim = 0; fim < 2; ++fim) {
            // For CONSULTA, on row 0, this makes CONSULTA in grid column 1 and FIM_CONSULTA in
            // column 2, with edits named w_NumeraGuiaCONSULTA and w_NumeraGuiaFIM_CONSULTA.
            const QString c1 = (fim ? QStringLiteral("FIM_") : QString()) + QString::fromLatin1(coluna);
            auto* e = new ui::DBEdit(xNumeraGuia, c1, GrupoNumeracao);
            e->setObjectName(QStringLiteral("w_NumeraGuia") + c1);
            g->addWidget(e, linha, 1 + fim);
        }
        ++linha;
    }
}

// Brings each list in step with the page on screen and the current plan: hidden lists are closed,
// shown ones are opened for the plan, and lists being edited are left alone. It can be called
// repeatedly, since a list that is already right is not touched.
void TCad_Convenios::AbreListasDaPagina()
{
    namespace u = WS_UNIDADE;
    // A page may appear more than once, as it can need several lists, and each pair is judged by
    // itself. A list that has no master source must have a CONVENIO parameter in its query.
    const std::pair<db::DataSet*, QWidget*> listas[] = {
        {DadosConvenios->EspecialidadeC, TabEspecialidades}, {DadosConvenios->ServicoC, TabServicos},
        {DadosConvenios->ConvPlano, TabPlanos},              {MedicoResp, TabRestricao},
        {PrecoMed, TabPrecoProf},                            {FisioterapiaConv, TabFisioterapia},
        {Hemodialiseconv, TabHemodialise},                   {DadosConvenios->Contatos, TabContatos},
        {ConvVisita, TabObservacoes},                        {DadosConvenios->PlanoSaude, TabObservacoes},
        {CONVCODCRED, TabCodCred},                           {ConvServSUS, TabBloqueio},
        {FPO_Proc, TabFPO},                                  {DadosConvenios->PrecoM, TabMatMed},
        {ConvMatMedFaixa, TabFaixa},                         {Aumentos, TabAumentos},
        {MatMedConvRest, TabRestricaoMM},
        {DadosConvenios->Precos, TabCobrancas},
        {DadosConvenios->ConvPorte, TabCobrancas},           {DadosConvenios->ConvenioInflacao, TabCobrancas},
        {DadosConvenios->ConvServicos, TabTaxas},            {DadosConvenios->Tabelas, TabMoedasTabelas},
    };
    const int codigo = CodigoAtual();
    for (const auto& [ds, pagina] : listas) {
        // A page that shows still gets no list while there is no plan to follow.
        const bool aberta = u::mostrada(pagina) && Convenio->active() && !Convenio->isEmpty();
        if (!aberta) {
            // Only a list that is just being browsed is closed; one in edit or insert stays open
            // so that the typed row is not lost when the user changes page.
            if (ds->state() == db::State::Browse)
                ds->close();
            continue;
        }
        // Reopening would throw away the row being typed, so the list keeps its present state
        // until the edit ends.
        if (ds->state() == db::State::Edit || ds->state() == db::State::Insert)
            continue;
        // A list with a master source follows the plan through it, so being open is enough. The
        // form's own lists carry the plan in a parameter: open for plan 12 while the form is on
        // plan 15, such a list is closed, bound to 15 and opened again.
        const bool doModulo = ds->masterSource() != nullptr;
        if (ds->active() && (doModulo || ds->param(QStringLiteral("CONVENIO")).value().toInt() == codigo))
            continue;
        ds->close();
        if (!doModulo)
            ds->param(QStringLiteral("CONVENIO")).setValue(codigo);
        ds->open();
    }
    // LimparObservacaoClick makes the same check, so the button is enabled only when the click
    // would be accepted. The pointer is tested because the button is created by another method.
    if (LimparObservacao)
        LimparObservacao->setEnabled(editando());
}

// ------------------------------------------------------------------------ guide numbers

void TCad_Convenios::reabreNumeraGuia()
{
    // Numbers being typed are kept: the row is read again only when nothing is pending. Callers
    // must therefore not assume that the list has just been reloaded.
    if (NumeraGuia->state() == db::State::Edit || NumeraGuia->state() == db::State::Insert)
        return;
    NumeraGuia->close();
    NumeraGuia->param(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
    NumeraGuia->open();
}

// Puts the plan's numbering row in edit, or starts one when the plan has none, so the edits on the
// page have a row to write to in both cases.
void TCad_Convenios::editaNumeraGuia()
{
    reabreNumeraGuia();
    if (NumeraGuia->isEmpty())
        NumeraGuia->append();
    else
        NumeraGuia->edit();
    // Every edit writes the plan again.
    NumeraGuia->field(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
}

// Makes the guide row follow the state of the plan: edited with it, started empty for a new plan,
// and dropped once the plan leaves both states. The posting of the row is not done here.
void TCad_Convenios::NumeraGuiaSegue()
{
    const db::State estado = Convenio->state();
    if (estado == db::State::Edit) {
        editaNumeraGuia();
    } else if (estado == db::State::Insert) {
        // What was pending for the previous plan is dropped first, because reopening needs the
        // list out of edit.
        NumeraGuia->cancel();
        NumeraGuia->close();
        // Opening for plan -1 keeps the previous plan's numbers off the screen, and the append
        // then starts a blank row.
        NumeraGuia->param(QStringLiteral("CONVENIO")).setValue(-1);
        NumeraGuia->open();
        NumeraGuia->append();
    } else if (NumeraGuia->state() == db::State::Edit || NumeraGuia->state() == db::State::Insert) {
        // The plan was cancelled or stored: a row still pending goes with it.
        if (!guiasPendentesAtivas_)
            NumeraGuia->cancel();
    }
}

// ------------------------------------------------------------------------ specialties

void TCad_Convenios::LiberarEspecialidadesClick()
{
    // Only a plan whose LIBERADO is "N" may be changed; the rest of the method counts on refuse
    // not returning.
    if (Convenio->field(QStringLiteral("LIBERADO")).asString() != QLatin1String("N"))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Situação do Convênio não Permite modificações nas especialidades"));
    db::DataSet& especialidades = *DadosConvenios->EspecialidadeC;
    if (!especialidades.active())
        especialidades.open();
    db::DataSet& todas = *Dados->Especialidade;
    if (!todas.active())
        todas.open();
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    const int codigo = CodigoAtual();
    int novas = 0;
    especialidades.disableControls();
    try {
        std::vector<QString> codigos;
        // The codes are copied out first, so the loop that posts does not depend on where the
        // cursor of the shared specialty list stands.
        for (todas.first(); !todas.eof(); todas.next())
            codigos.push_back(todas.field(QStringLiteral("CODESP")).asString());
        for (const QString& esp : codigos) {
            // The table is asked instead of the open list, so the answer does not depend on the
            // list's cursor. The query yields 1 or no row at all, and no row arrives as null.
            const bool tem = !db::scalar(banco,
                                         QStringLiteral("SELECT FIRST 1 1 FROM ESPECCONVENIO WHERE CONVENIO = :CONVENIO "
                                                        "AND ESPECIALIDADE = :ESPECIALIDADE"),
                                         {{"CONVENIO", codigo}, {"ESPECIALIDADE", esp}}, tr)
                                  .isNull();
            if (tem)
                continue;
            // The row goes through the list and not through SQL, so the handlers set on the list
            // run for it. Only the specialty code is filled here.
            especialidades.append();
            especialidades.field(QStringLiteral("ESPECIALIDADE")).setValue(esp);
            especialidades.post();
            ++novas;
        }
    } catch (...) {
        // The grid must be released on failure as well; the error then goes on to the caller, and
        // no closing message is shown.
        especialidades.enableControls();
        throw;
    }
    especialidades.enableControls();
    if (novas < 1)
        ui::Dialogs::information(QStringLiteral("Não foram adicionadas especialidades Novas"));
    else
        ui::Dialogs::information(QStringLiteral("Foram adicionada(s) ") + QString::number(novas) +
                                 QStringLiteral(" especialidade(s)"));
}

// Returns the direction for a title click and remembers it. A new expression starts ascending and
// a repeated one flips: "R.AMBUL" gives ASC, then DESC, then ASC again. The memory is shared by
// the lists that call this, so sorting another list in between makes the first start ascending
// again. Call it once per click, since each call changes the state.
QString TCad_Convenios::DirecaoOrdem(const QString& expressao)
{
    OrdemAscendente = !(expressao == ColunaOrdem && OrdemAscendente);
    ColunaOrdem = expressao;
    return OrdemAscendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
}

// Replaces one line of a list's query. The list is closed while its text changes and opened again
// only if it was open before. The caller must know what the line holds, since its whole content is
// replaced.
void TCad_Convenios::TrocaLinhaLista(db::DataSet& lista, int linha, const QString& texto)
{
    const bool aberta = lista.active();
    lista.close();
    lista.sql().setLine(linha, texto);
    if (aberta)
        lista.open();
}

// Orders by the position of the clicked column: column 1 gives "E.NOME". The bounds are those of
// the array, so a column beyond it is ignored.
void TCad_Convenios::EspecialidadesTitleClick(int coluna)
{
    namespace u = WS_UNIDADE;
    if (coluna < 0 || coluna >= int(std::size(u::kOrdemEspecialidades)))
        return;
    const QString expressao = QString::fromLatin1(u::kOrdemEspecialidades[coluna]);
    db::DataSet& ds = *DadosConvenios->EspecialidadeC;
    ds.close();
    // This line holds the plan filter as well as the order, so the WHERE has to be written again
    // with it; without it the list would show the specialties of every plan.
    ds.sql().setLine(2, QStringLiteral("WHERE C.CONVENIO = :CONVENIO ORDER BY ") + expressao + DirecaoOrdem(expressao));
    ds.open();
}

void TCad_Convenios::ServicosTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(GridServicos->columns().size()))
        return;
    // The origin column of the clicked field: a name of the grid's own columns.
    const QString expressao = GridServicos->columns()[size_t(coluna)]->fieldName;
    db::DataSet& ds = *DadosConvenios->ServicoC;
    ds.close();
    // The query is a single line on a single table, so the whole select is rewritten and the field
    // name needs no alias.
    ds.sql().setLine(0, QStringLiteral("SELECT * FROM SERVCONVENIO WHERE CONVENIO = :CONVENIO ORDER BY ") + expressao +
                            DirecaoOrdem(expressao));
    ds.open();
}

// No direction is added here, so a second click on the same title keeps the ascending order, and
// the direction remembered for the other lists is left as it was.
void TCad_Convenios::PlanosTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(GridPlanos->columns().size()))
        return;
    TrocaLinhaLista(*DadosConvenios->ConvPlano, 0,
                    QStringLiteral("SELECT * FROM CONVPLANO WHERE CONVENIO = :CONVENIO ORDER BY ") +
                        GridPlanos->columns()[size_t(coluna)]->fieldName);
}

// ------------------------------------------------------------------------ services

void TCad_Convenios::CopiarServicosClick()
{
    const std::optional<int> origem = ConvenioDaCopia(QStringLiteral("Copiar Serviço do Convênio"));
    if (!origem)
        return;
    const int destino = CodigoAtual();
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // One statement, one unit: the rules the plan already has are not added again.
    db::exec(banco,
             QStringLiteral("INSERT INTO SERVCONVENIO (INDICE, CONVENIO, SERVICO, CODIGOAMB1, CODIGOAMB2, AUTORIZA, DHE, "
                            "EMPRESA, OBSERVACAO, TIPO, DATASINC, SINTETICO, TETO, CODCRED, AMB, EMG, INTER, COBRAR) "
                            "SELECT NEXT VALUE FOR GEN_SERVCONVENIO, :DESTINO, S.SERVICO, S.CODIGOAMB1, S.CODIGOAMB2, "
                            "S.AUTORIZA, S.DHE, S.EMPRESA, S.OBSERVACAO, S.TIPO, S.DATASINC, S.SINTETICO, S.TETO, "
                            "S.CODCRED, S.AMB, S.EMG, S.INTER, S.COBRAR FROM SERVCONVENIO S WHERE S.CONVENIO = :ORIGEM "
                            "AND NOT EXISTS (SELECT 1 FROM SERVCONVENIO D WHERE D.CONVENIO = :DESTINO "
                            "AND D.CODIGOAMB1 IS NOT DISTINCT FROM S.CODIGOAMB1 "
                            "AND D.CODIGOAMB2 IS NOT DISTINCT FROM S.CODIGOAMB2)"),
             {{"DESTINO", destino}, {"ORIGEM", *origem}}, tr);
    // Committed before the list is read again, so that the copied rules are already stored when
    // the reopened list shows them.
    tr->commitWork();
    db::DataSet& servicos = *DadosConvenios->ServicoC;
    servicos.reopen();
}

// Clears the note of the current service only, after a confirmation that names it. Nothing happens
// unless the form is being edited and the list has a row.
void TCad_Convenios::LimparObservacaoClick()
{
    db::DataSet& servicos = *DadosConvenios->ServicoC;
    if (!editando() || !servicos.active() || servicos.isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja limpar a Observação do Serviço ") +
                          servicos.field(QStringLiteral("SERVICO")).asString()))
        return;
    // The key is taken before the reopen, which loses the current row, and is then used to bring
    // the cursor back to the same service.
    const QVariant indice = servicos.field(QStringLiteral("INDICE")).value();
    db::Transaction* tr = Dados->conexoes().TransFatura;
    db::exec(*Dados->conexoes().Fatura, QStringLiteral("UPDATE SERVCONVENIO SET OBSERVACAO = NULL WHERE INDICE = :INDICE"),
             {{"INDICE", indice}}, tr);
    tr->commitWork();
    servicos.reopen();
    servicos.locate(QStringLiteral("INDICE"), indice);
}
