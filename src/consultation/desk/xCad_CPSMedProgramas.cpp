// The programme records of the state plan's endocrinopathy programme (endocrinology and
// nutrition) and the gynaecology record: one of each per attendance, with the body-mass
// index, the expected delivery date, the copy of an earlier endocrinology record and the
// annex prints.
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "consultation/fichas/xFichasProgramas.h"
#include "consultation/xBuscaAtdAnteriorEndo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xRotinasChaves.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

// The desk's print forms of the programmes, made at first use and kept.
class FichasProgramas {
public:
    // Keeps only a reference, so dados has to outlive this object. No form is built here.
    explicit FichasProgramas(TDados& dados) : dados_(dados) {}
    // impresso must be 1 to 4 and is not checked: it is the slot number plus one, so 3 uses
    // programas_[2]. ImprimePrograma deals with 5 and 6 before it gets here.
    TRelProgramaPlanserv& programa(int impresso)
    {
        // A reference to the slot, so that the assignment below fills the array itself and the
        // next call finds the form there.
        auto& f = programas_[impresso - 1];
        if (!f)
            f = CriaRelatorioPrograma(dados_, impresso);
        return *f;
    }
    // The reference stays valid for as long as this object lives, because a form once made is
    // never replaced; the same holds for the three methods below.
    TRelSolMudanca& mudanca()
    {
        if (!mudanca_)
            mudanca_ = std::make_unique<TRelSolMudanca>(dados_);
        return *mudanca_;
    }
    TRelAtendimentoGinecologia& ginecologia()
    {
        if (!ginecologia_)
            ginecologia_ = std::make_unique<TRelAtendimentoGinecologia>(dados_);
        return *ginecologia_;
    }
    TGinecoGestacaoFrente& frente()
    {
        if (!frente_)
            frente_ = std::make_unique<TGinecoGestacaoFrente>(dados_);
        return *frente_;
    }
    // The back of the card is built without dados_, unlike its front.
    TGinecoVersoGestacao& verso()
    {
        if (!verso_)
            verso_ = std::make_unique<TGinecoVersoGestacao>();
        return *verso_;
    }

private:
    TDados& dados_;
    // One slot per programme form, in the order of the print codes: first and subsequent
    // endocrinology visits, then first and subsequent nutrition visits.
    std::unique_ptr<TRelProgramaPlanserv> programas_[4];
    std::unique_ptr<TRelSolMudanca> mudanca_;
    std::unique_ptr<TRelAtendimentoGinecologia> ginecologia_;
    std::unique_ptr<TGinecoGestacaoFrente> frente_;
    std::unique_ptr<TGinecoVersoGestacao> verso_;
};

namespace {
namespace WS_UNIDADE {

// Indexed by the same number as the record handlers: 0 endocrinology, 1 nutrition, 2 gynaecology.
// The names are joined into SQL text, so they have to stay fixed constants.
const char* const kTabelas[] = {"REL_MED_ENDO", "REL_MED_NUTRI", "REL_MED_GINECOLOGIA"};

// The twenty columns the copy of an earlier endocrinology record brings.
const char* const kColunasCopiaEndo[] = {
    "OBSIDADE", "INFARTOMIOCARDIO", "DIABETES", "ACIDENTEVASCULAR", "HIPERTENSAO", "PSIQUIATRICA", "PESO",
    "ALTURA", "IMC", "CIRC_ABDOM", "PA", "CID", "EXAMES_LAB", "EXAMES_COMPL", "ACHA_ANORMAIL", "COND_TERAP",
    "CONT_PROGR", "JUSTIFICATIVA", "ENC_NUTRI", "OBSERVACAO",
};

// Also false for a closed dataset, so callers that take "not browsing" to mean a pending edit have
// to test active() as well.
bool navegando(const db::DataSet& ds)
{
    return ds.state() == db::State::Browse;
}

// Unlike the negation of navegando, this is false for a closed dataset, so it can be used without
// a separate active() test.
bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// The body-mass index of the record, from the value being typed and the stored other one.
void calculaIMC(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    // The same routine serves both fields: the one being validated supplies its new value, and the
    // other is read from the row.
    const bool peso = campo.fieldName() == QLatin1String("PESO");
    const db::Field& outro = ds.field(peso ? QStringLiteral("ALTURA") : QStringLiteral("PESO"));
    // With either value blank the index is left as it stands, not cleared.
    if (campo.asString().trimmed().isEmpty() || outro.asString().trimmed().isEmpty())
        return;
    const double altura = peso ? outro.asFloat() : campo.asFloat();
    const double kg = peso ? campo.asFloat() : outro.asFloat();
    // No index for a height that is not a height.
    if (altura <= 0)
        return;
    // Rounds to two decimals by scaling: 80 kg and 1.75 m give 80 / 3.0625 = 26.1224, then 2612
    // after rounding, then 26.12. The height has to be in metres, as the field's label asks.
    ds.field(QStringLiteral("IMC")).setValue(std::round(kg / (altura * altura) * 100.0) / 100.0);
}

// Each button goes below the previous one, so the order of the calls is the order on the bar. The
// parent widget owns the button.
QPushButton* botaoPrograma(QWidget* pai, QVBoxLayout* l, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    l->addWidget(b);
    return b;
}

// The button bar on the right of a programme page.
std::pair<QWidget*, QVBoxLayout*> barraBotoes(QWidget* pagina)
{
    // The bar is appended to the page's layout, so montaCampos has to run before this for the bar
    // to come after the controls.
    auto* painel = new QWidget(pagina);
    auto* l = new QVBoxLayout(painel);
    pagina->layout()->addWidget(painel);
    return {painel, l};
}

// One entry of a page's list. coluna is both the field name and part of the control's object name,
// and rotulo is read as UTF-8. A tipo other than 'c', 'm' or 'd' ends up as a plain edit.
struct CampoTela {
    const char* coluna;
    const char* rotulo;
    char tipo;   // 'e' edit, 'c' check box, 'm' memo, 'd' date
};

// The record's controls in a grid: edits and boxes two to a line, memos on their own line.
void montaCampos(QWidget* pagina, db::DataSource* fonte, std::initializer_list<CampoTela> campos,
                 ui::DBCheckBox** preNatal = nullptr)
{
    auto* corpo = new QWidget(pagina);
    auto* g = new QGridLayout(corpo);
    // coluna is 0 or 1 and counts controls, not grid columns. Each control takes two grid columns,
    // label and field, hence coluna * 2: the second control of a line has its label in grid column
    // 2 and its field in 3.
    int linha = 0, coluna = 0;
    for (const CampoTela& c : campos) {
        const QString nome = QString::fromLatin1(c.coluna);
        const QString rotulo = QString::fromUtf8(c.rotulo);
        if (c.tipo == 'm') {
            // A memo spans all four grid columns, so a half-filled line is closed first or the two
            // would overlap. For an edit, a memo and an edit, the lines are 0, 1 and 2.
            if (coluna)
                ++linha, coluna = 0;
            auto* caixa = new QGroupBox(rotulo, corpo);
            auto* l = new QVBoxLayout(caixa);
            auto* m = new ui::DBMemo(fonte, nome, caixa);
            m->setObjectName(QStringLiteral("DBMemo") + nome);
            l->addWidget(m);
            g->addWidget(caixa, linha++, 0, 1, 4);
            continue;
        }
        QWidget* w = nullptr;
        if (c.tipo == 'c') {
            auto* cb = new ui::DBCheckBox(rotulo, fonte, nome, corpo);
            // Hands the box back to a caller that asked for it. The caller's pointer is not
            // touched when the list has no PRE_NATAL.
            if (preNatal && nome == QLatin1String("PRE_NATAL"))
                *preNatal = cb;
            w = cb;
            // A check box carries its own label, so it takes the label's grid column as well as
            // the field's.
            g->addWidget(w, linha, coluna * 2, 1, 2);
        } else {
            g->addWidget(new QLabel(rotulo, corpo), linha, coluna * 2);
            if (c.tipo == 'd') {
                w = new ui::DBDateEdit(fonte, nome, corpo);
            } else {
                auto* e = new ui::DBEdit(fonte, nome, corpo);
                // The index is computed, never typed.
                e->setDataReadOnly(nome == QLatin1String("IMC"));
                w = e;
            }
            g->addWidget(w, linha, coluna * 2 + 1);
        }
        // Object names are "DB" plus the column, as in DBPESO; memos got theirs above with
        // "DBMemo" and skipped this step.
        w->setObjectName(QStringLiteral("DB") + nome);
        if (++coluna == 2)
            ++linha, coluna = 0;
    }
    pagina->layout()->addWidget(corpo);
}

// The print menus open at the left edge of the tab's button panel, level with the print
// button, so they never cover the record being printed.
QPoint posicaoMenuImpressao(const QWidget& botao)
{
    // A button without a parent serves as its own panel, and the offset inside it is then 0.
    const QWidget* painel = botao.parentWidget() ? botao.parentWidget() : &botao;
    // Only the height comes from the button: one at (10, 120) in its panel gives the panel's point
    // (0, 120), turned into screen coordinates.
    return painel->mapToGlobal(QPoint(0, botao.mapTo(painel, QPoint(0, 0)).y()));
}

}  // namespace WS_UNIDADE
}  // namespace

// The programme tabs: their records, pages, buttons, print menus and the opening of
// each record with its page.
void TCad_CPSMed::ligaProgramas()
{
    // The order matters. The pages bind to the data sources made here, the buttons can be
    // connected only once the pages have created them, and ligaEstadosProgramas sets their enabled
    // state at once, so it has to follow both.
    criaRegistrosProgramas();
    ligaEventosProgramas();
    montaPaginaEndocrinologia();
    montaPaginaNutricao();
    montaPaginaGinecologia();
    ligaBotoesProgramas();
    ligaEstadosProgramas();
    montaMenusProgramas();
    ligaAbasProgramas();
}

// The three records under the current attendance, with their computed and date fields.
void TCad_CPSMed::criaRegistrosProgramas()
{
    using namespace WS_UNIDADE;
    // Builds one record's dataset: a select limited to the attendance in xCPS1, updates to the
    // table keyed by INDICE, and the generator that supplies that key. The table name is lowered
    // for the select but kept as given for the update.
    const auto cria = [this](const char* nome, const char* tabela, const char* gerador) {
        db::DataSet* ds = DataSetFatura(dados_, this, nome,
                                        {QStringLiteral("select * from ") + QString::fromLatin1(tabela).toLower(), "",
                                         "where codigocps = :CODIGOCPS"});
        ds->setUpdateTable(QString::fromLatin1(tabela), QStringLiteral("INDICE"));
        ds->setGeneratorField(QStringLiteral("INDICE"), QString::fromLatin1(gerador));
        ds->setMasterSource(d_->xCPS1);
        dados_.RegistraChave(*ds, QStringLiteral("INDICE"));
        return ds;
    };
    d_->Rel_Med_Endo = cria("Rel_Med_Endo", "REL_MED_ENDO", "GEN_REL_MED_ENDO");
    d_->Rel_Med_Nutri = cria("Rel_Med_Nutri", "REL_MED_NUTRI", "GEN_REL_MED_NUTRI");
    d_->Rel_Med_Ginecologia = cria("Rel_Med_Ginecologia", "REL_MED_GINECOLOGIA", "GEN_REL_MED_GINECOLOGIA");
    d_->dsRel_Med_Endo = FonteNomeada(d_->Rel_Med_Endo, this, "dsRel_Med_Endo");
    d_->dsRel_Med_Nutri = FonteNomeada(d_->Rel_Med_Nutri, this, "dsRel_Med_Nutri");
    d_->dsRel_Med_Ginecologia = FonteNomeada(d_->Rel_Med_Ginecologia, this, "dsRel_Med_Ginecologia");
    // Only these two records have an IMC column; the gynaecology record has a weight but no index,
    // so it gets no validation.
    for (db::DataSet* ds : {d_->Rel_Med_Endo, d_->Rel_Med_Nutri}) {
        using enum db::FieldType;
        for (const char* c : {"PESO", "ALTURA", "IMC", "CIRC_ABDOM"})
            ds->addField(QLatin1String(c), Float).displayFormat = QStringLiteral("0.00");
        // Hooked to both fields, so the index follows whichever of weight and height is entered
        // last.
        for (const char* c : {"PESO", "ALTURA"})
            ds->field(QLatin1String(c)).onValidate = [](db::Field& f) { calculaIMC(f); };
    }
    {
        using enum db::FieldType;
        // Declared as dates for the date editors and for DBCheckBoxPreNatalClick, which reads DUM
        // as a date and writes DPP.
        d_->Rel_Med_Ginecologia->addField(QStringLiteral("DUM"), Date).displayFormat = QStringLiteral("dd/mm/yyyy");
        d_->Rel_Med_Ginecologia->addField(QStringLiteral("DPP"), Date).displayFormat = QStringLiteral("dd/mm/yyyy");
    }
}

void TCad_CPSMed::ligaEventosProgramas()
{
    // The key shown on a new record is a preview: the generator gives the key at post.
    d_->Rel_Med_Endo->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("INDICE")).setValue(ProximoCodigo(QStringLiteral("GEN_REL_MED_ENDO"), ds.database()));
        ds.field(QStringLiteral("DATAMOD")).setValue(QDateTime::currentDateTime());
        // These yes/no columns start with "N", so an untouched box is stored as a plain no instead
        // of null.
        for (const char* c : {"OBSIDADE", "DIABETES", "HIPERTENSAO", "INFARTOMIOCARDIO", "ACIDENTEVASCULAR",
                               "CONT_PROGR", "ENC_NUTRI"})
            ds.field(QLatin1String(c)).setValue(QStringLiteral("N"));
    };
    d_->Rel_Med_Nutri->afterInsert = [](db::DataSet& ds) {
        ds.field(QStringLiteral("INDICE")).setValue(ProximoCodigo(QStringLiteral("GEN_REL_MED_NUTRI"), ds.database()));
        ds.field(QStringLiteral("DATAMOD")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("CONT_PROGR")).setValue(QStringLiteral("N"));
    };
    for (db::DataSet* ds : {d_->Rel_Med_Endo, d_->Rel_Med_Nutri}) {
        // The user and time are stamped on the move into edit, not at post, so the time is when
        // the change began.
        ds->afterEdit = [this](db::DataSet& d) {
            d.field(QStringLiteral("CODUSERMOD")).setValue(dados_.UsuarioLogado());
            d.field(QStringLiteral("DATAMOD")).setValue(QDateTime::currentDateTime());
        };
        ds->beforePost = [this](db::DataSet& d) {
            // The link to the attendance is filled in only when missing, so editing an existing
            // record never moves it to another attendance.
            db::Field& cps = d.field(QStringLiteral("CODIGOCPS"));
            if (cps.isNull())
                cps.setValue(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
        };
        ds->afterPost = [](db::DataSet& d) {
            // Each saved record is committed at once. A dataset without a transaction just skips
            // this.
            if (db::Transaction* tr = d.transaction())
                tr->commitWork();
        };
    }
    // The gynaecology record keeps two stamps: USER1 and DATAUSER1 for who created it, USER2 and
    // DATAUSER2 for the latest edit. A later edit therefore does not overwrite the creator.
    d_->Rel_Med_Ginecologia->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    };
    d_->Rel_Med_Ginecologia->afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
    };
    // This record goes through the shared handler in dados_ instead of the commit used by the
    // other two.
    d_->Rel_Med_Ginecologia->afterPost = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
}

// The pages: the record's controls and the button bar on the right.
void TCad_CPSMed::montaPaginaEndocrinologia()
{
    using namespace WS_UNIDADE;
    // Without the tab no control or button is made. The code that connects and enables the buttons
    // tests each pointer for this reason.
    if (!d_->tsEndocrinologia)
        return;
    montaCampos(d_->tsEndocrinologia, d_->dsRel_Med_Endo,
                {{"OBSIDADE", "Obesidade", 'c'},
                 {"DIABETES", "Diabetes Mellitus", 'c'},
                 {"HIPERTENSAO", "Hipertensão Arterial", 'c'},
                 {"INFARTOMIOCARDIO", "Infarto do Miocárdio", 'c'},
                 {"ACIDENTEVASCULAR", "Acidente Vascular Cerebral", 'c'},
                 {"PSIQUIATRICA", "Doenças Psiquiátricas", 'c'},
                 {"PESO", "Peso (kg):", 'e'},
                 {"ALTURA", "Altura (m):", 'e'},
                 {"IMC", "IMC (kg/m2):", 'e'},
                 {"CIRC_ABDOM", "Circunf. Abdominal (Cm):", 'e'},
                 {"PA", "PA:", 'e'},
                 {"CID", "CID (Patologia de base):", 'e'},
                 {"EXAMES_LAB", " Exames Laboratoriais ", 'm'},
                 {"EXAMES_COMPL", " Exames Complementares  ", 'm'},
                 {"ACHA_ANORMAIL", " Achados Anormais ", 'm'},
                 {"COND_TERAP", " Conduta Terapêutica ", 'm'},
                 {"CONT_PROGR", "O Paciente deve continuar no Programa?", 'c'},
                 {"ENC_NUTRI", "Encaminhar para Nutrição:", 'c'},
                 {"JUSTIFICATIVA", " Justificativa ", 'm'},
                 {"OBSERVACAO", " Outros encaminhamento e observações ", 'm'}});
    auto [painel, l] = barraBotoes(d_->tsEndocrinologia);
    d_->BitBtnIncluir = botaoPrograma(painel, l, "BitBtnIncluir", QStringLiteral("Novo"));
    d_->bbAlterarEndo = botaoPrograma(painel, l, "bbAlterarEndo", QStringLiteral("Modificar"));
    d_->bbSalvarEndo = botaoPrograma(painel, l, "bbSalvarEndo", QStringLiteral("Salvar"));
    d_->bbCancelarEndo = botaoPrograma(painel, l, "bbCancelarEndo", QStringLiteral("Cancelar"));
    d_->BitBtnImpEndo = botaoPrograma(painel, l, "BitBtnImpEndo", QStringLiteral("Imprimir"));
    d_->BitBtCopiarEndoAnterior =
        botaoPrograma(painel, l, "BitBtCopiarEndoAnterior", QStringLiteral("Copia Atendimento Anterior"));
}

void TCad_CPSMed::montaPaginaNutricao()
{
    using namespace WS_UNIDADE;
    if (!d_->tsNutricao)
        return;
    montaCampos(d_->tsNutricao, d_->dsRel_Med_Nutri,
                {{"PESO", "Peso (kg):", 'e'},
                 {"ALTURA", "Altura (m):", 'e'},
                 {"IMC", "IMC (kg/m2):", 'e'},
                 {"CIRC_ABDOM", "Circunf. Abdominal (Cm):", 'e'},
                 {"PA", "PA:", 'e'},
                 {"CID", "CID:", 'e'},
                 {"EXAMES_LAB", " Exames ", 'm'},
                 {"ANTEC_NUTRI", " Antecedentes Nutricionais ", 'm'},
                 {"COND_NUTRI", " Conduta Nutricional ", 'm'},
                 {"CONT_PROGR", "O Paciente deve continuar no Programa?", 'c'},
                 {"JUSTIFICATIVA", " Justificativa ", 'm'},
                 {"OBSERVACAO", " Outros encaminhamento e observações ", 'm'}});
    auto [painel, l] = barraBotoes(d_->tsNutricao);
    d_->bbIncluirNutri = botaoPrograma(painel, l, "bbIncluirNutri", QStringLiteral("Novo"));
    d_->bbAlterarNutri = botaoPrograma(painel, l, "bbAlterarNutri", QStringLiteral("Modificar"));
    d_->bbSalvarNutri = botaoPrograma(painel, l, "bbSalvarNutri", QStringLiteral("Salvar"));
    d_->bbCancelarNutri = botaoPrograma(painel, l, "bbCancelarNutri", QStringLiteral("Cancelar"));
    d_->bbImpNutri = botaoPrograma(painel, l, "bbImpNutri", QStringLiteral("Imprimir"));
    d_->bbCopiaNutri = botaoPrograma(painel, l, "bbCopiaNutri", QStringLiteral("Copia Atendimento Anterior"));
    d_->bbCopiaNutri->setVisible(false);
}

void TCad_CPSMed::montaPaginaGinecologia()
{
    using namespace WS_UNIDADE;
    if (!d_->tsGinecologista)
        return;
    // The only page that passes the last argument, since ticking PRE_NATAL also has to fill in
    // other fields.
    montaCampos(d_->tsGinecologista, d_->dsRel_Med_Ginecologia,
                {{"QUEIXA_HISTORICO", "Queixa principal / Histórico da doença", 'm'},
                 {"INTERROGATORIO", "Interrogatório especial", 'm'},
                 {"MENARCA", "Menarca", 'e'},
                 {"DUM", "DUM", 'd'},
                 {"DUM_1", "", 'e'},
                 {"SANGRAMENTO", "Sangramento", 'e'},
                 {"COLICA", "Cólica", 'e'},
                 {"COLICA_ANOS", "anos", 'e'},
                 {"EUMENORREICO", "Eumenorreico", 'c'},
                 {"POTIMENORREICO", "Potimenorreico", 'c'},
                 {"ESPANOMENORREICO", "Espanomenorreico", 'c'},
                 {"METRORRAGIA", "Metrorragia", 'c'},
                 {"COITARCA", "Coitarca", 'e'},
                 {"LIBIDO", "Líbido", 'e'},
                 {"ORGASMO", "Orgasmo", 'e'},
                 {"INATIVA", "Inativa", 'e'},
                 {"CONTRACEPCAO", "Contracepção", 'e'},
                 {"G", "G", 'e'},
                 {"P", "P", 'e'},
                 {"NAT", "NAT", 'e'},
                 {"CES", "CES", 'e'},
                 {"FO", "FO", 'e'},
                 {"NM", "NM", 'e'},
                 {"A", "A", 'e'},
                 {"PRE_NATAL", "Pré natal", 'c'},
                 {"DPP", "DPP", 'd'},
                 {"SEMANAS", "Semanas", 'e'},
                 {"TA", "TA", 'e'},
                 {"PESO", "Peso", 'e'},
                 {"BCF", "BCF", 'e'},
                 {"FU", "FU", 'e'},
                 {"EXAME_GINECOLOGICO", "Exames Ginecológicos (Mamas, Genitália, Ex. Especular Toque)", 'm'},
                 {"CONDUTA_TRAT_ENCAMINHAMENTO", "Conduta / Tratamento / Encaminhamento", 'm'}},
                &d_->DBCheckBoxPreNatal);
    auto [painel, l] = barraBotoes(d_->tsGinecologista);
    d_->bbIncluirGinecologia = botaoPrograma(painel, l, "bbIncluirGinecologia", QStringLiteral("Novo"));
    d_->bbAlterarGinecologia = botaoPrograma(painel, l, "bbAlterarGinecologia", QStringLiteral("Modificar"));
    d_->bbSalvarGinecologia = botaoPrograma(painel, l, "bbSalvarGinecologia", QStringLiteral("Salvar"));
    d_->bbCancelarGinecologia = botaoPrograma(painel, l, "bbCancelarGinecologia", QStringLiteral("Cancelar"));
    d_->bbImprimirGinecologia = botaoPrograma(painel, l, "bbImprimirGinecologia", QStringLiteral("Imprimir"));
    // The pointer was set by montaCampos when it reached PRE_NATAL in the list, so this connection
    // depends on that entry staying there.
    ui::connect(d_->DBCheckBoxPreNatal, &QCheckBox::clicked, this, &TCad_CPSMed::DBCheckBoxPreNatalClick);
}

void TCad_CPSMed::ligaBotoesProgramas()
{
    // Skips the buttons of a page that was not built.
    const auto liga = [this](QPushButton* b, auto f) {
        if (b)
            ui::connect(b, &QPushButton::clicked, this, f);
    };
    // q is the record number that the handlers expect as qual. The four arrays, the ds arrays in
    // the handlers and kTabelas all have to keep the same order, or a button would act on another
    // page's record.
    for (int q = 0; q < 3; ++q) {
        QPushButton* const incluir[] = {d_->BitBtnIncluir, d_->bbIncluirNutri, d_->bbIncluirGinecologia};
        QPushButton* const alterar[] = {d_->bbAlterarEndo, d_->bbAlterarNutri, d_->bbAlterarGinecologia};
        QPushButton* const salvar[] = {d_->bbSalvarEndo, d_->bbSalvarNutri, d_->bbSalvarGinecologia};
        QPushButton* const cancelar[] = {d_->bbCancelarEndo, d_->bbCancelarNutri, d_->bbCancelarGinecologia};
        // q is captured by value: the lambda runs long after the loop has ended.
        liga(incluir[q], [this, q] { NovoRegistroPrograma(q); });
        liga(alterar[q], [this, q] { AlteraRegistroPrograma(q); });
        liga(salvar[q], [this, q] { SalvaRegistroPrograma(q); });
        liga(cancelar[q], [this, q] { CancelaRegistroPrograma(q); });
    }
    liga(d_->BitBtCopiarEndoAnterior, [this] { BitBtCopiarEndoAnteriorClick(); });
    liga(d_->BitBtnImpEndo, [this] { BitBtnImpEndoClick(); });
    liga(d_->bbImpNutri, [this] { bbImpNutriClick(); });
    liga(d_->bbImprimirGinecologia, [this] { bbImprimirGinecologiaClick(); });
}

// Buttons by the state of each record.
void TCad_CPSMed::ligaEstadosProgramas()
{
    using namespace WS_UNIDADE;
    // Recomputes the buttons of all three records on any state change of one of them. It captures
    // only this and reads the button pointers when it runs, so a copy can be kept in each data
    // source.
    const auto estados = [this] {
        const auto aplica = [](db::DataSet* ds, std::initializer_list<QPushButton*> navegar,
                               std::initializer_list<QPushButton*> editar) {
            // A closed record counts as browsing, which leaves its new and modify buttons enabled;
            // their handlers test active() themselves and then do nothing.
            const bool nav = navegando(*ds) || !ds->active();
            for (QPushButton* b : navegar)
                if (b)
                    b->setEnabled(nav);
            for (QPushButton* b : editar)
                if (b)
                    b->setEnabled(!nav);
        };
        // The copy button belongs to the editing group, so it is enabled only while an
        // endocrinology record is being inserted or changed. The print buttons are in neither
        // group and are not switched here.
        aplica(d_->Rel_Med_Endo, {d_->BitBtnIncluir, d_->bbAlterarEndo}, {d_->bbSalvarEndo, d_->bbCancelarEndo, d_->BitBtCopiarEndoAnterior});
        aplica(d_->Rel_Med_Nutri, {d_->bbIncluirNutri, d_->bbAlterarNutri}, {d_->bbSalvarNutri, d_->bbCancelarNutri, d_->bbCopiaNutri});
        aplica(d_->Rel_Med_Ginecologia, {d_->bbIncluirGinecologia, d_->bbAlterarGinecologia},
               {d_->bbSalvarGinecologia, d_->bbCancelarGinecologia});
    };
    for (db::DataSource* f : {d_->dsRel_Med_Endo, d_->dsRel_Med_Nutri, d_->dsRel_Med_Ginecologia})
        f->onStateChange = [estados](db::DataSource&) { ui::guarded(estados); };
    // Run once now, because no state change has happened yet to set the buttons for the first
    // time.
    estados();
}

// The print menus of the two programme tabs and the desk's print menu.
void TCad_CPSMed::montaMenusProgramas()
{
    d_->PopupMenuEndocrin = new QMenu(this);
    d_->PopupMenuEndocrin->setObjectName(QStringLiteral("PopupMenuEndocrin"));
    d_->ConsultaInicialEndo = d_->PopupMenuEndocrin->addAction(QStringLiteral("Consulta Inicial"));
    d_->ConsultaSubEndo = d_->PopupMenuEndocrin->addAction(QStringLiteral("Consulta SubSequentes"));
    d_->PopupMenuNutri = new QMenu(this);
    d_->PopupMenuNutri->setObjectName(QStringLiteral("PopupMenuNutri"));
    d_->ConsultaInicialNutri = d_->PopupMenuNutri->addAction(QStringLiteral("Consulta Inicial"));
    d_->ConsultaSubNutri = d_->PopupMenuNutri->addAction(QStringLiteral("Consulta SubSequentes"));
    // These entries go into the desk's existing print menu, which must have been created before
    // this method runs.
    const auto item = [this](const char* legenda) { return d_->MenuImprimeRel->addAction(QString::fromUtf8(legenda)); };
    d_->SolicitacaoMudanca7 = item("7 - Solicitação de Mudança de Prestador");
    d_->FichaNutriInicial8 = item("8 - Ficha Planserv Consulta Inicial Nutricionista");
    d_->FichaNutriSub9 = item("9 - Ficha Planserv Consulta Subsequente Nutricionista");
    d_->FichaEndoInicial10 = item("10 - Ficha Planserv Consulta Inicial Endocrinologista");
    d_->FichaEndoSub11 = item("11 - Ficha Planserv Consulta Endocrino Subsequente");
    d_->FichaPreNatal12 = item("12-Ficha Ginecologica de Pre-Natal");
    // Pairs each command with the print code of ImprimePrograma: 1 to 4 are the programme forms, 5
    // the change of provider, 6 the prenatal card. The numbers in the captions are not these
    // codes: item 8 prints code 3, the same as the first-visit command of the nutrition tab.
    const std::pair<QAction*, int> comandos[] = {
        {d_->ConsultaInicialEndo, 1}, {d_->ConsultaSubEndo, 2},  {d_->ConsultaInicialNutri, 3}, {d_->ConsultaSubNutri, 4},
        {d_->SolicitacaoMudanca7, 5}, {d_->FichaNutriInicial8, 3}, {d_->FichaNutriSub9, 4},      {d_->FichaEndoInicial10, 1},
        {d_->FichaEndoSub11, 2},      {d_->FichaPreNatal12, 6},
    };
    // The code is copied into the lambda, because comandos ceases to exist when this method
    // returns.
    for (const auto& [acao, impresso] : comandos)
        ui::connect(acao, &QAction::triggered, this, [this, impresso = impresso] { ImprimePrograma(impresso); });
}

// Each record opens with its page; leaving the gynaecology page keeps what was typed.
void TCad_CPSMed::ligaAbasProgramas()
{
    // The signal reports only the new page, so the lambda remembers the one before it in anterior,
    // and has to be mutable to update it.
    ui::connect(d_->PageControl1, &QTabWidget::currentChanged, this, [this, anterior = static_cast<QWidget*>(nullptr)]() mutable {
        QWidget* atual = d_->PageControl1->currentWidget();
        if (d_->criando_)
            return;
        // The record is saved only on a real departure from the gynaecology page and with an
        // attendance loaded, since its code may be needed to complete the row.
        if (anterior && anterior == d_->tsGinecologista && atual != d_->tsGinecologista && dados_.CPS1->active() &&
            !dados_.CPS1->isEmpty())
            GravaGinecologiaPendente(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
        const std::pair<QWidget*, db::DataSet*> paginas[] = {
            {d_->tsEndocrinologia, d_->Rel_Med_Endo}, {d_->tsNutricao, d_->Rel_Med_Nutri}, {d_->tsGinecologista, d_->Rel_Med_Ginecologia}};
        // A record opens on the first visit to its page and is not closed on leaving, so later
        // visits find it as it was. The page is tested for null because its tab may be absent.
        for (const auto& [pagina, ds] : paginas)
            if (pagina && atual == pagina && !ds->active())
                ds->open();
        anterior = atual;
    });
}

// Adds a record only if the attendance has none yet; otherwise it returns without a message. A
// dataset that is closed or already being edited is left alone.
void TCad_CPSMed::NovoRegistroPrograma(int qual)
{
    using namespace WS_UNIDADE;
    db::DataSet* const ds[] = {d_->Rel_Med_Endo, d_->Rel_Med_Nutri, d_->Rel_Med_Ginecologia};
    db::DataSet& d = *ds[qual];
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty() || !d.active() || !navegando(d))
        return;
    // Counts in the table itself, not in the open dataset. The table name cannot be a parameter
    // and comes from kTabelas; the attendance code is bound.
    const int existe = db::scalar(*dados_.conexoes().Fatura,
                                  QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(kTabelas[qual]) +
                                      QStringLiteral(" WHERE CODIGOCPS = :CODIGOCPS"),
                                  {{QStringLiteral("CODIGOCPS"), cps1.field(QStringLiteral("CODIGOCPS")).value()}},
                                  dados_.conexoes().TransFatura)
                           .toInt();
    if (existe == 0)
        d.append();
}

void TCad_CPSMed::AlteraRegistroPrograma(int qual)
{
    using namespace WS_UNIDADE;
    db::DataSet* const ds[] = {d_->Rel_Med_Endo, d_->Rel_Med_Nutri, d_->Rel_Med_Ginecologia};
    db::DataSet& d = *ds[qual];
    // Needs a row to edit: an attendance without a record gets one through NovoRegistroPrograma
    // instead.
    if (d.active() && navegando(d) && !d.isEmpty())
        d.edit();
}

void TCad_CPSMed::SalvaRegistroPrograma(int qual)
{
    using namespace WS_UNIDADE;
    db::DataSet* const ds[] = {d_->Rel_Med_Endo, d_->Rel_Med_Nutri, d_->Rel_Med_Ginecologia};
    db::DataSet& d = *ds[qual];
    // active() comes first because navegando is also false for a closed dataset, which would
    // otherwise go on to the post.
    if (!d.active() || navegando(d))
        return;
    // The other two records fill this link in their beforePost handler. Gynaecology has no such
    // handler, so it is done here, and an empty text counts as missing too.
    if (qual == 2) {
        db::Field& cps = d.field(QStringLiteral("CODIGOCPS"));
        if (cps.isNull() || cps.asString().isEmpty())
            cps.setValue(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    }
    d.post();
}

// Drops what was typed, and a new row with it; does nothing when no edit is pending.
void TCad_CPSMed::CancelaRegistroPrograma(int qual)
{
    using namespace WS_UNIDADE;
    db::DataSet* const ds[] = {d_->Rel_Med_Endo, d_->Rel_Med_Nutri, d_->Rel_Med_Ginecologia};
    if (ds[qual]->active() && !navegando(*ds[qual]))
        ds[qual]->cancel();
}

// Posts a gynaecology record still in edit or insert, without asking, when its page is left.
// codigocps is used only when the row has no attendance yet.
void TCad_CPSMed::GravaGinecologiaPendente(int codigocps)
{
    db::DataSet& d = *d_->Rel_Med_Ginecologia;
    if (!WS_UNIDADE::editando(d))
        return;
    db::Field& cps = d.field(QStringLiteral("CODIGOCPS"));
    if (cps.isNull())
        cps.setValue(codigocps);
    d.post();
}

void TCad_CPSMed::DBCheckBoxPreNatalClick()
{
    db::DataSet& d = *d_->Rel_Med_Ginecologia;
    // Only ticking the box calculates; unticking it leaves DPP and SEMANAS as they are. Outside an
    // edit nothing may be written to the row.
    if (!d_->DBCheckBoxPreNatal->isChecked() || !WS_UNIDADE::editando(d))
        return;
    const QDate dum = d.field(QStringLiteral("DUM")).asDate();
    if (!dum.isValid())
        return;
    // The days are added before the months, and the order can change the result: 25 May becomes 1
    // June and then 1 March, while months first would give 25 February and then 4 March in a
    // common year.
    d.field(QStringLiteral("DPP")).setValue(dum.addDays(7).addMonths(9));
    // Counted from midnight of DUM to now. The absolute value keeps the count positive when DUM
    // lies in the future.
    const qint64 ms = std::llabs(QDateTime(dum, QTime(0, 0)).msecsTo(QDateTime::currentDateTime()));
    // The divisor is one week in milliseconds, 7 * 24 * 3600 * 1000. The integer division drops
    // the week in progress, so 20 days give 2.
    d.field(QStringLiteral("SEMANAS")).setValue(int(ms / 604800000));
}

// Lets the user pick an earlier attendance, then copies the columns of kColunasCopiaEndo from its
// record into the current one and saves it. Cancelling the dialog, or choosing nothing, leaves the
// record unchanged.
void TCad_CPSMed::BitBtCopiarEndoAnteriorClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // The dialog is made on first use and kept, with the desk as its owner, so its labels and list
    // have to be set again on each call.
    if (!d_->BuscaAtdAnteriorEndo)
        d_->BuscaAtdAnteriorEndo = new TBuscaAtdAnteriorEndo(dados_, this);
    TBuscaAtdAnteriorEndo& b = *d_->BuscaAtdAnteriorEndo;
    b.LabelCPS->setText(cps1.field(QStringLiteral("CODIGOCPS")).asString());
    b.LabelPaciente->setText(cps1.field(QStringLiteral("A_NOME")).asString());
    // Closed before the parameters change and opened again after, so the list belongs to the
    // present attendance and not to the one of the previous call.
    b.AtendAnteriorEndo->close();
    b.AtendAnteriorEndo->param(QStringLiteral("CODIGOPAC")).setValue(cps1.field(QStringLiteral("CODIGOPAC")).value());
    b.AtendAnteriorEndo->param(QStringLiteral("CODIGOCPS")).setValue(cps1.field(QStringLiteral("CODIGOCPS")).value());
    b.AtendAnteriorEndo->open();
    if (ui::Modal::exec(b) != QDialog::Accepted)
        return;
    const int escolhido = b.CodigoEscolhido();
    // Code 0 means that no attendance was chosen.
    if (escolhido == 0)
        return;
    db::DataSet& d = *d_->Rel_Med_Endo;
    // From browsing, the copy goes into a new row. With an edit or insert already pending, that
    // row receives it, and its values in the copied columns are replaced.
    if (navegando(d))
        d.append();
    db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // The select is built from this list in the list's own order, which is what lets position i of
    // the result be written to colunas.at(i) below.
    QStringList colunas;
    for (const char* c : kColunasCopiaEndo)
        colunas << QString::fromLatin1(c);
    s.setSql(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM REL_MED_ENDO WHERE CODIGOCPS = :CODIGOCPS"));
    s.param(QStringLiteral("CODIGOCPS")).setValue(escolhido);
    s.execute();
    if (!s.next())
        return;
    if (!editando(d))
        d.edit();
    // PESO and ALTURA stand before IMC in the list, so the stored index is written after any that
    // calculaIMC works out on the way and is the one kept. Keep that order when changing the list.
    for (int i = 0; i < colunas.size(); ++i)
        d.field(colunas.at(i)).setValue(s.value(i));
    // The copy is saved at once, without waiting for the save button. The record's own handlers
    // then fill in a missing attendance code before the post and commit after it.
    d.post();
}

// Prints nothing itself: it posts a pending record and opens the menu whose commands lead to
// ImprimePrograma. The post comes first because the form is opened by attendance code, not from
// what is being typed.
void TCad_CPSMed::BitBtnImpEndoClick()
{
    if (!WS_UNIDADE::navegando(*d_->Rel_Med_Endo) && d_->Rel_Med_Endo->active())
        d_->Rel_Med_Endo->post();
    d_->PopupMenuEndocrin->popup(WS_UNIDADE::posicaoMenuImpressao(*d_->BitBtnImpEndo));
}

// Same steps as the endocrinology button, for the nutrition record and its own menu.
void TCad_CPSMed::bbImpNutriClick()
{
    if (!WS_UNIDADE::navegando(*d_->Rel_Med_Nutri) && d_->Rel_Med_Nutri->active())
        d_->Rel_Med_Nutri->post();
    d_->PopupMenuNutri->popup(WS_UNIDADE::posicaoMenuImpressao(*d_->bbImpNutri));
}

// Goes straight to the preview, with no menu, and finds the record by its own INDICE instead of
// the attendance code.
void TCad_CPSMed::bbImprimirGinecologiaClick()
{
    db::DataSet& d = *d_->Rel_Med_Ginecologia;
    if (!d.active() || d.isEmpty())
        return;
    // Made on first use and shared with ImprimePrograma. FichasProgramas is defined only in this
    // source; make_shared stores its deleter here, so the member can be destroyed where the class
    // is not complete.
    if (!d_->ImpressosProgramas)
        d_->ImpressosProgramas = std::make_shared<FichasProgramas>(dados_);
    TRelAtendimentoGinecologia& r = d_->ImpressosProgramas->ginecologia();
    r.Abre(d.field(QStringLiteral("INDICE")).asInteger());
    r.preview();
    // The form is kept for later prints, so its dataset is closed here instead of staying open
    // until the desk goes.
    r.AtendimentoGinecologia->close();
}

// impresso takes the codes 1 to 6 given in montaMenusProgramas. Without a current attendance
// nothing is printed.
void TCad_CPSMed::ImprimePrograma(int impresso)
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // The desk's refresh waits while the print is on screen.
    const bool relogio = d_->AtualizaTempo->isActive();
    d_->AtualizaTempo->stop();
    // Restarts the timer when the method is left by any way out: the early returns for codes 5 and
    // 6, the end, or an exception. It does so only if the timer was running before, so a stopped
    // refresh stays stopped.
    struct Volta {
        QTimer* t;
        bool ativo;
        ~Volta()
        {
            if (ativo)
                t->start();
        }
    } volta{d_->AtualizaTempo, relogio};
    // Directs the shared Paciente dataset to the attendance's patient before a form is made or
    // shown, since the forms are given dados_.
    dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    if (!d_->ImpressosProgramas)
        d_->ImpressosProgramas = std::make_shared<FichasProgramas>(dados_);
    if (impresso == 5) {
        d_->ImpressosProgramas->mudanca().preview();
        return;
    }
    // The card has two sides, previewed one after the other, front first.
    if (impresso == 6) {
        d_->ImpressosProgramas->frente().preview();
        d_->ImpressosProgramas->verso().preview();
        return;
    }
    // Only codes 1 to 4 may reach this call, because programa uses the code as an array index; a
    // new code needs its own branch above.
    TRelProgramaPlanserv& r = d_->ImpressosProgramas->programa(impresso);
    // Always the current attendance's record, whichever command prints it.
    r.AbreRegistro(cps1.field(QStringLiteral("CODIGOCPS")).asInteger());
    // The signature belongs to the attendance's MEDRESP, and null connections are passed when SGBD
    // is absent. The form is reused between prints, so the signature is set on each one before the
    // preview.
    r.DefineAssinatura(ImagemAssinaturaDigitalizada(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr,
                                                    cps1.field(QStringLiteral("MEDRESP")).asInteger(),
                                                    kAssinaturaDigitalizada));
    r.preview();
}
