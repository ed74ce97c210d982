// The clinical scales from the chart: the assessment list they belong to, the buttons
// that open each scale's form for the current attendance and assessment, and the
// "Riscos" tab with the patient's allergies and the first and latest result of each
// risk scale of the stay.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/consulta/pickers/xConsulta_Substancia.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xResumoRiscos.h"
#include "core/xRotinasDatas.h"
#include "inpatient/scales/XAVALIABRONCO.h"
#include "inpatient/scales/XAVALIAFLEBITE.h"
#include "inpatient/scales/XAVALIAINFECCAO.h"
#include "inpatient/scales/xTevCirurgico.h"
#include "inpatient/scales/xTevClinico.h"
#include "inpatient/scales/XBRADEN.h"
#include "inpatient/scales/XMADOX.h"
#include "inpatient/scales/XNIX.h"
#include "inpatient/scales/arquivosescalas.h"
#include "inpatient/scales/xBARTHEL.h"
#include "inpatient/scales/xFUGULIN.h"
#include "inpatient/scales/xGLASGOW.h"
#include "inpatient/scales/xMORSE.h"
#include "inpatient/scales/xNews.h"
#include "inpatient/scales/xRAMSAY.h"
#include "inpatient/scales/xRASS.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowBar.h"
#include "platform/ui/FlowLayout.h"

namespace {
namespace WS_UNIDADE {

// The button joins whichever layout it is given: the wrapping bar of the assessment tab or the
// plain row of the risks tab, which is why the parameter is the base QLayout. The parent matters
// for that plain row, which is attached to its tab only after the buttons are made.
QPushButton* botaoEscala(QLayout* linha, QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(b);
    return b;
}

// The label starts without text; MostraResumoRiscos fills it in. Row and column have to agree with
// the title column that CriaRiscos writes in the same grid.
QLabel* rotulo(QGridLayout* grade, QWidget* pai, const char* nome, int linha, int coluna)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    grade->addWidget(l, linha, coluna);
    return l;
}

QPlainTextEdit* memo(QWidget* pai, const char* nome)
{
    auto* m = new QPlainTextEdit(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    // The height cap keeps a long message from stretching its summary row; what does not fit is
    // reached by scrolling.
    m->setMaximumHeight(60);
    return m;
}

// A scale is switched off only by the value "N", with case and outer blanks ignored: " n " gives
// true, while "S" or an empty value gives false. A parameter that yields nothing therefore leaves
// its button visible.
bool desligado(const char* chave)
{
    QString valor;
    BuscaParametro(QString::fromLatin1(chave), valor);
    return valor.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

}  // namespace WS_UNIDADE
}  // namespace

// CPS1 must already exist, as its database and transaction are borrowed here, and the Avaliacoes
// tab must already have a layout to receive the bar and the list. Nothing is opened at this point:
// AvaliacaoEnf gets its attendance and its rows in AbreAvaliacoes.
void TCad_Enfermagem::CriaEscalas()
{
    namespace d = WS_UNIDADE;
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    AvaliacaoEnf = new db::DataSet(banco, transacao, this);
    AvaliacaoEnf->setObjectName(QStringLiteral("AvaliacaoEnf"));
    // With the newest assessment on top, the row the list stands on after opening is the most
    // recent one, and the scale forms take their assessment from the current row.
    AvaliacaoEnf->sql().setLines({"SELECT * FROM AVALIACAOENF", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY DATAHORA DESC"});
    AvaliacaoEnf->setUpdateTable(QStringLiteral("AVALIACAOENF"), QStringLiteral("INDICE"));
    xAvaliacao = new db::DataSource(AvaliacaoEnf, this);

    // The assessment tab: the scale buttons above the list of assessments.
    // Fourteen buttons are wider than the main window's area: they wrap onto a second row.
    auto* barraEscalas = new ui::FlowBar(d_->Avaliacoes);
    barraEscalas->setObjectName(QStringLiteral("PanelEscalasAvaliacao"));
    ui::FlowLayout* linha = barraEscalas->flow();
    linha->setContentsMargins(0, 0, 0, 0);
    d_->b_GLASGOW = d::botaoEscala(linha, d_->Avaliacoes, "b_GLASGOW", QStringLiteral("GLASGOW"));
    d_->b_RASS = d::botaoEscala(linha, d_->Avaliacoes, "b_RASS", QStringLiteral("RASS"));
    d_->b_RAMSAY = d::botaoEscala(linha, d_->Avaliacoes, "b_RAMSAY", QStringLiteral("RAMSAY"));
    d_->b_Nix = d::botaoEscala(linha, d_->Avaliacoes, "b_Nix", QStringLiteral("NIX"));
    d_->b_Maddox = d::botaoEscala(linha, d_->Avaliacoes, "b_Maddox", QStringLiteral("MADDOX"));
    d_->b_Braden = d::botaoEscala(linha, d_->Avaliacoes, "b_Braden", QStringLiteral("LPP"));
    d_->b_morse = d::botaoEscala(linha, d_->Avaliacoes, "b_morse", QStringLiteral("Queda"));
    d_->b_FUGULIN = d::botaoEscala(linha, d_->Avaliacoes, "b_FUGULIN", QStringLiteral("FUGULIN"));
    d_->b_FLEBITE = d::botaoEscala(linha, d_->Avaliacoes, "b_FLEBITE", QStringLiteral("Flebite"));
    d_->b_INFECCAO = d::botaoEscala(linha, d_->Avaliacoes, "b_INFECCAO", QStringLiteral("Infecção"));
    d_->b_tevClinico = d::botaoEscala(linha, d_->Avaliacoes, "b_tevClinico", QStringLiteral("TEV Clínico"));
    d_->b_tevCirurgico = d::botaoEscala(linha, d_->Avaliacoes, "b_tevCirurgico", QStringLiteral("TEV Cirúrgico"));
    d_->b_NEWS = d::botaoEscala(linha, d_->Avaliacoes, "b_NEWS", QStringLiteral("NEWS (Adulto)"));
    d_->b_BARTHEL = d::botaoEscala(linha, d_->Avaliacoes, "b_BARTHEL", QStringLiteral("BARTHEL"));
    d_->Avaliacoes->layout()->addWidget(barraEscalas);
    // A new assessment is appended in its list (Insert, or Down on the last row) and
    // filled in the sections below; the key and the moment are not typed in the cells.
    d_->DBGrid3 = new ui::DBGrid(xAvaliacao, d_->Avaliacoes);
    d_->DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    d_->DBGrid3->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice")).readOnly = true;
    d_->DBGrid3->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data/Hora")).readOnly = true;
    // No cell of the list is typed into: Tab leaves it for the sections instead of going
    // round its cells for ever.
    d_->DBGrid3->setTabKeyNavigation(false);
    d_->Avaliacoes->layout()->addWidget(d_->DBGrid3);

    // Ten of the fourteen buttons have a parameter. Flebite, Infecção and the two TEV buttons are
    // not in the table, so no parameter hides them here. The keys follow the scale and not the
    // caption: MORSE governs the button captioned "Queda" and BRADEN the one captioned "LPP".
    const struct {
        QPushButton* botao;
        const char* parametro;
    } chaves[] = {{d_->b_RASS, "RASS"},     {d_->b_GLASGOW, "GLASGOW"}, {d_->b_RAMSAY, "RAMSAY"},   {d_->b_morse, "MORSE"},
                  {d_->b_Nix, "NIX"},       {d_->b_Maddox, "MADDOX"},   {d_->b_Braden, "BRADEN"},   {d_->b_FUGULIN, "FUGULIN"},
                  {d_->b_BARTHEL, "BARTHEL"}, {d_->b_NEWS, "NEWS"}};
    for (const auto& c : chaves)
        if (d::desligado(c.parametro))
            c.botao->hide();

    // The handlers capture the chart itself and look up the form pointer in d_ at each click, so
    // they can be connected now, before any form has been created.
    auto liga = [this](QPushButton* b, auto abre) { ui::connect(b, &QPushButton::clicked, this, abre); };
    liga(d_->b_GLASGOW, [this] { AbreEscala<TGLASGOW>(d_->EscalaGlasgow, true); });
    liga(d_->b_RASS, [this] { AbreEscala<TRASS>(d_->EscalaRass, true); });
    liga(d_->b_RAMSAY, [this] { AbreEscala<TRAMSAY>(d_->EscalaRamsay, true); });
    liga(d_->b_Nix, [this] { AbreEscala<TNIX>(d_->EscalaNix, true); });
    liga(d_->b_Maddox, [this] { AbreEscala<TMADOX>(d_->EscalaMaddox, true); });
    liga(d_->b_Braden, [this] { AbreEscala<TBRADEN>(d_->EscalaBraden, true); });
    liga(d_->b_morse, [this] { AbreEscala<TMORSE>(d_->EscalaMorse, true); });
    liga(d_->b_FUGULIN, [this] { AbreEscala<TFUGULIN>(d_->EscalaFugulin, true); });
    liga(d_->b_FLEBITE, [this] { AbreEscala<TAVALIAFLEBITE>(d_->EscalaFlebite, true); });
    liga(d_->b_NEWS, [this] { AbreEscala<TNews>(d_->EscalaNews, true); });
    liga(d_->b_BARTHEL, [this] { AbreEscala<TBARTHEL>(d_->EscalaBarthel, true); });
    liga(d_->b_INFECCAO, [this] { AbreEscala<TAVALIAINFECCAO>(d_->EscalaInfeccao, true); });
    // On this tab the thromboembolism forms open even without an assessment, hence the false; they
    // then receive 0 as the assessment key. The same forms opened from the risks tab pass true.
    liga(d_->b_tevClinico, [this] { AbreTEV(true, false); });
    liga(d_->b_tevCirurgico, [this] { AbreTEV(false, false); });

    // These builders come after the assessment dataset, its source and its list, so each may rely
    // on them. Keep new ones below that point if they touch any of the three.
    CriaAvaliacao();
    CriaDiagnostico();
    CriaGraficos();
    CriaRiscos();
    CriaRegistrosUTI();
    CriaCCIH();
    CriaExames();
    CriaLaudos();
    CriaInterconsultas();
    CriaGraficoSinais();
    CriaFisio();
    CriaLerTexto();
    CriaControle();
    CriaDispositivos();
    CriaPlantao();
    CriaNutricao();
    CriaComandosBarra();
    CriaComandosMedicos();
    CriaEventos();
    CriaHistorico();
}

// The form is created on the first press and kept in the slot for later ones; the slot is a
// reference to the pointer so that the new form is stored in d_. Once the slot is filled the
// template type no longer counts, so a given slot must be used with the same Escala at every call.
template <class Escala>
void TCad_Enfermagem::AbreEscala(TEscala*& forma, bool precisaAvaliacao)
{
    // The order of the tests matters: emptiness is asked only of an open set, and the field is
    // read only when there is a row. A row just appended whose INDICE is still null counts as no
    // assessment, because a scale could not be tied to it yet.
    const bool temAvaliacao = AvaliacaoEnf->active() && !AvaliacaoEnf->isEmpty() &&
                              !AvaliacaoEnf->field(QStringLiteral("INDICE")).isNull();
    // The press ends here even if the user agrees to create an assessment: it has to be filled in
    // first, and the scale is then pressed again.
    if (precisaAvaliacao && !temAvaliacao) {
        PedeAvaliacao();
        return;
    }
    if (!forma)
        forma = new Escala(this, Evolucao->database(), Evolucao->transaction());
    // The form is reused between patients and assessments, so both keys are set again at each
    // opening, and before Mostra. Setting them only at creation would leave the form on the
    // attendance it was first opened for.
    forma->CodigoCPS = CodigoCPS();
    // Zero stands for "no assessment" and gets through only for callers that pass precisaAvaliacao
    // as false, such as the Broncoaspiração button.
    forma->AvaliacaoEnf = temAvaliacao ? AvaliacaoEnf->field(QStringLiteral("INDICE")).asInteger() : 0;
    forma->Mostra();
}

// The template's body lives in this source file, so other source files can call it only for the
// types instantiated here. A new scale opened from elsewhere in the chart needs its own line, or
// the program fails to link.
template void TCad_Enfermagem::AbreEscala<TGLASGOW>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TRASS>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TRAMSAY>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TNIX>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TMADOX>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TBRADEN>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TMORSE>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TFUGULIN>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TAVALIAFLEBITE>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TNews>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TBARTHEL>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TAVALIAINFECCAO>(TEscala*&, bool);
template void TCad_Enfermagem::AbreEscala<TAVALIABRONCO>(TEscala*&, bool);

// The two thromboembolism forms follow the same path as AbreEscala but share a base class that
// also needs the patient's age, so they have their own opener. The first flag picks the form, the
// second says whether an assessment is compulsory.
void TCad_Enfermagem::AbreTEV(bool clinico, bool precisaAvaliacao)
{
    const bool temAvaliacao = AvaliacaoEnf->active() && !AvaliacaoEnf->isEmpty() &&
                              !AvaliacaoEnf->field(QStringLiteral("INDICE")).isNull();
    if (precisaAvaliacao && !temAvaliacao) {
        PedeAvaliacao();
        return;
    }
    // A reference to the chosen slot, so the assignment below fills the right pointer in d_ and
    // the next press finds the form there.
    TEscalaTEV*& forma = clinico ? d_->EscalaTevClinico : d_->EscalaTevCirurgico;
    // The cast gives the conditional expression a common type: pointers to two sibling classes do
    // not convert to one another, and without it the line would not compile.
    if (!forma)
        forma = clinico ? static_cast<TEscalaTEV*>(new TTEVClinico(this, Evolucao->database(), Evolucao->transaction()))
                        : new TTEVCirurgico(this, Evolucao->database(), Evolucao->transaction());
    db::DataSet& cps1 = *dados_.CPS1;
    // Without an open patient row the date stays invalid, and the age passed on is then 0.
    const QDate nascimento =
        cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("NASC")).asDateTime().date() : QDate();
    // The age is worked out again at each opening, as of today, since the kept form may now be
    // shown for another patient.
    forma->xIdade = nascimento.isValid() ? IdadeAnos(QDate::currentDate(), nascimento) : 0;
    forma->CodigoCPS = CodigoCPS();
    forma->AvaliacaoEnf = temAvaliacao ? AvaliacaoEnf->field(QStringLiteral("INDICE")).asInteger() : 0;
    forma->Mostra();
}

// Called by both openers when a compulsory assessment is missing. It does not open the scale; it
// leaves the user on the assessment list, with a new row started if they agreed.
void TCad_Enfermagem::PedeAvaliacao()
{
    // With the chart on a patient, the warning offers to start the assessment there and
    // then; "Selecione um paciente!" is only said when there is no patient to start it for.
    const QString aviso = QStringLiteral("Antes de preencher as escalas é necessário Criar uma avaliação/evolução.");
    // Stays false when there is no patient, so the append at the end cannot start an assessment
    // that belongs to nobody.
    bool criar = false;
    if (CodigoCPS() > 0)
        criar = ui::Dialogs::ask(aviso + QStringLiteral("\rDeseja criar agora?"));
    else
        ui::Dialogs::warning(aviso + QStringLiteral("\rSelecione um paciente!"));
    // The warning names the tab whose list creates one: the user is taken there, the
    // list focused, whichever tab the scale was pressed on.
    d_->PageControl1->setCurrentWidget(d_->TabEnfermagem);
    // The assessment list is two tab levels deep: the outer page has to be brought forward as well
    // as the inner one, or the list would stay hidden.
    d_->TabEnfermagem2->setCurrentWidget(d_->Avaliacoes);
    d_->DBGrid3->setFocus(Qt::OtherFocusReason);
    // A row is appended only from the browsing state. If an assessment is already being typed,
    // answering yes merely brings the user back to it instead of starting a second one.
    if (criar && AvaliacaoEnf->active() && AvaliacaoEnf->state() == db::State::Browse)
        AvaliacaoEnf->append();
}

// Loads the assessments of the current attendance, unless one of that same attendance is still
// being typed.
void TCad_Enfermagem::AbreAvaliacoes()
{
    // An assessment being typed is kept across the chart's tabs, as the notes are: coming
    // back to the tab shows it as it was left, still to be stored.
    const db::State estado = AvaliacaoEnf->state();
    // The parameter still holds the attendance the list was opened for, which is how the owner of
    // the unsaved row is known. Opened for 120 with the chart still on 120, the row is kept; with
    // the chart now on 121, the list is closed and loaded again.
    if ((estado == db::State::Insert || estado == db::State::Edit) &&
        AvaliacaoEnf->param(QStringLiteral("CODIGOCPS")).asInteger() == CodigoCPS())
        return;
    AvaliacaoEnf->close();
    AvaliacaoEnf->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    AvaliacaoEnf->open();
}

// Builds the allergy list, the summary grid and the row of scale buttons, all without data:
// AbreAlergias loads the list and MostraResumoRiscos fills the grid. The TabAlergias layout must
// exist beforehand.
void TCad_Enfermagem::CriaRiscos()
{
    namespace d = WS_UNIDADE;
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    Alergias = new db::DataSet(banco, transacao, this);
    Alergias->setObjectName(QStringLiteral("Alergias"));
    Alergias->sql().setLines({"SELECT * FROM PACIENTEALERGIA", "WHERE CODIGOPAC = :CODIGOPAC", "ORDER BY INDICE"});
    Alergias->setUpdateTable(QStringLiteral("PACIENTEALERGIA"), QStringLiteral("INDICE"));
    Alergias->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PACIENTEALERGIA"));
    // Required, yet the user need not type it: afterInsert below copies it from the patient on
    // screen.
    Alergias->addField(QStringLiteral("CODIGOPAC"), db::FieldType::Integer).required = true;
    db::Field& principio = Alergias->addField(QStringLiteral("PRINCIPIO"), db::FieldType::Integer);
    principio.required = true;
    principio.displayLabel = QStringLiteral("Cod. Substância");
    // The size of 60 goes with the left(60) in the calculation below; change both together.
    Alergias->addField(QStringLiteral("NOMEPRINCIPIO"), db::FieldType::String, 60, db::FieldKind::Calculated);
    // The substance name is read over the Almoxa connection and not by the list's own SELECT, so
    // it costs one query each time a row with a substance is calculated. With no substance or no
    // such connection the name is simply left unset, and the list still works.
    Alergias->onCalcFields = [this](db::DataSet& ds) {
        const db::Field& p = ds.field(QStringLiteral("PRINCIPIO"));
        const TDados::Conexoes& c = dados_.conexoes();
        if (p.isNull() || !c.Almoxa)
            return;
        ds.field(QStringLiteral("NOMEPRINCIPIO"))
            .setValue(db::scalar(*c.Almoxa, QStringLiteral("SELECT SUB_DESC FROM SUBSTANCIAS WHERE SUB_CODIX = :C"),
                                 {{"C", p.value()}}, c.TransAlmoxa)
                          .toString()
                          .left(60));
    };
    // With no patient row the code stays empty, and the required flag on CODIGOPAC then stands
    // against storing the allergy.
    Alergias->afterInsert = [this](db::DataSet& ds) {
        if (dados_.CPS1->active() && !dados_.CPS1->isEmpty())
            ds.field(QStringLiteral("CODIGOPAC")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).value());
    };
    // Shared by storing and deleting. The order is fixed: the key is read first because
    // AbreAlergias closes the set and loses the position, then the work is committed, then the
    // list is loaded again and the row found by its key. When the last allergy is deleted there is
    // no key and the search is skipped.
    auto depois = [this](db::DataSet& ds) {
        const QVariant chave = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("INDICE")).value();
        // The transaction is the one taken from CPS1, which AvaliacaoEnf uses too, so this commits
        // whatever else is pending on it and not just the allergy.
        ds.transaction()->commitWork();
        AbreAlergias();
        if (!chave.isNull())
            Alergias->locate(QStringLiteral("INDICE"), chave);
        // The notes are filtered again with the filter values already in force, so the user's
        // current choice is kept.
        FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_);
    };
    Alergias->afterPost = depois;
    Alergias->afterDelete = depois;
    xAlergias = new db::DataSource(Alergias, this);

    // The cast is unchecked: the tab must have been given a QVBoxLayout, whose stretch argument
    // and addLayout are used below.
    auto* layout = static_cast<QVBoxLayout*>(d_->TabAlergias->layout());
    layout->addWidget(new QLabel(QStringLiteral("Alergias"), d_->TabAlergias));
    d_->GridAlergias = new ui::DBGrid(xAlergias, d_->TabAlergias);
    d_->GridAlergias->setObjectName(QStringLiteral("GridAlergias"));
    // The headings carry accents and are decoded as UTF-8; the field names are plain ASCII, for
    // which Latin-1 is enough.
    for (const auto& [campo, titulo] :
         {std::pair{"INDICE", "Indice"}, std::pair{"CODIGOPAC", "Codigo Paciente"}, std::pair{"PRINCIPIO", "Cod. Substância"},
          std::pair{"NOMEPRINCIPIO", "Descrição da Substância"}, std::pair{"DESCRICAO", "Observação"}})
        d_->GridAlergias->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // The chart's own eventFilter sees this grid's events, its keys included, before the grid
    // does.
    d_->GridAlergias->installEventFilter(this);
    // The stretch of 1 gives spare height to the allergy list rather than to the summary and
    // buttons below it.
    layout->addWidget(d_->GridAlergias, 1);

    // Row 0 holds the headings and column 0 the scale names; columns 1 and 2 take the first and
    // latest result, and column 3 a message for the scales that have one.
    auto* resumo = new QGridLayout;
    const char* const titulos[] = {"Queda (Morse)", "LPP (Braden)", "NEWS", "Broncoaspiração", "Flebite", "Infecção",
                                   "TEV Clínico", "TEV Cirúrgico"};
    resumo->addWidget(new QLabel(QStringLiteral("Primeiro"), d_->TabAlergias), 0, 1);
    resumo->addWidget(new QLabel(QStringLiteral("Último"), d_->TabAlergias), 0, 2);
    // Title i goes to row i + 1, below the headings: "NEWS" is i = 2 and lands on row 3, where its
    // labels and Memo1 are placed. Adding or moving a title means changing this limit of 8 and the
    // row numbers below.
    for (int i = 0; i < 8; ++i)
        resumo->addWidget(new QLabel(QString::fromUtf8(titulos[i]), d_->TabAlergias), i + 1, 0);
    d_->w_MorsePriValue = d::rotulo(resumo, d_->TabAlergias, "w_MorsePriValue", 1, 1);
    d_->w_MorseUltValue = d::rotulo(resumo, d_->TabAlergias, "w_MorseUltValue", 1, 2);
    d_->w_BradenPriValue = d::rotulo(resumo, d_->TabAlergias, "w_BradenPriValue", 2, 1);
    d_->w_BradenUltValeu = d::rotulo(resumo, d_->TabAlergias, "w_BradenUltValeu", 2, 2);
    d_->w_NewsPriValue = d::rotulo(resumo, d_->TabAlergias, "w_NewsPriValue", 3, 1);
    d_->w_NewsUltValue = d::rotulo(resumo, d_->TabAlergias, "w_NewsUltValue", 3, 2);
    d_->w_BroncoPriValue = d::rotulo(resumo, d_->TabAlergias, "w_BroncoPriValue", 4, 1);
    d_->w_BroncoUltValeu = d::rotulo(resumo, d_->TabAlergias, "w_BroncoUltValeu", 4, 2);
    d_->w_FlebitePriValue = d::rotulo(resumo, d_->TabAlergias, "w_FlebitePriValue", 5, 1);
    d_->w_FlebiteUltValue = d::rotulo(resumo, d_->TabAlergias, "w_FlebiteUltValue", 5, 2);
    d_->w_InfPriValue = d::rotulo(resumo, d_->TabAlergias, "w_InfPriValue", 6, 1);
    d_->w_InfUltValue = d::rotulo(resumo, d_->TabAlergias, "w_InfUltValue", 6, 2);
    // Mind the numbering: the w_TEV_ labels on row 7 are the clinical form and are fed from Tev1,
    // while the w_TEV1_ labels on row 8 are the surgical form and are fed from Tev2.
    d_->w_TEV_Ini = d::rotulo(resumo, d_->TabAlergias, "w_TEV_Ini", 7, 1);
    d_->w_TEV_Fim = d::rotulo(resumo, d_->TabAlergias, "w_TEV_Fim", 7, 2);
    d_->w_TEV1_INI = d::rotulo(resumo, d_->TabAlergias, "w_TEV1_INI", 8, 1);
    d_->w_TEV1_FIM = d::rotulo(resumo, d_->TabAlergias, "w_TEV1_FIM", 8, 2);
    d_->Memo1 = d::memo(d_->TabAlergias, "Memo1");
    resumo->addWidget(d_->Memo1, 3, 3);
    d_->MensagemTEV1 = d::memo(d_->TabAlergias, "MensagemTEV1");
    resumo->addWidget(d_->MensagemTEV1, 7, 3);
    d_->MensagemTEV2 = d::memo(d_->TabAlergias, "MensagemTEV2");
    resumo->addWidget(d_->MensagemTEV2, 8, 3);
    layout->addLayout(resumo);

    auto* botoes = new QHBoxLayout;
    d_->BtnNewsRisco = d::botaoEscala(botoes, d_->TabAlergias, "BtnNewsRisco", QStringLiteral("NEWS"));
    d_->BtnQuedaRisco = d::botaoEscala(botoes, d_->TabAlergias, "BtnQuedaRisco", QStringLiteral("Queda"));
    d_->BtnLPPRisco = d::botaoEscala(botoes, d_->TabAlergias, "BtnLPPRisco", QStringLiteral(" LPP"));
    d_->BtnBroncoRisco = d::botaoEscala(botoes, d_->TabAlergias, "BtnBroncoRisco", QStringLiteral("Broncoaspiração"));
    d_->BtnInfeccaoRisco = d::botaoEscala(botoes, d_->TabAlergias, "BtnInfeccaoRisco", QStringLiteral("Infecção"));
    d_->BtnFlebiteRisco = d::botaoEscala(botoes, d_->TabAlergias, "BtnFlebiteRisco", QStringLiteral("Flebite"));
    d_->BtnTevClinicoRisco = d::botaoEscala(botoes, d_->TabAlergias, "BtnTevClinicoRisco", QStringLiteral("TEV Clínico"));
    d_->BtnTevCirurgicoRisco = d::botaoEscala(botoes, d_->TabAlergias, "BtnTevCirurgicoRisco", QStringLiteral("TEV Cirúrgico"));
    botoes->addStretch(1);
    layout->addLayout(botoes);
    // These buttons use the same slots as those of the assessment tab, so either tab brings up the
    // same form object.
    ui::connect(d_->BtnNewsRisco, &QPushButton::clicked, this, [this] { AbreEscala<TNews>(d_->EscalaNews, true); });
    ui::connect(d_->BtnQuedaRisco, &QPushButton::clicked, this, [this] { AbreEscala<TMORSE>(d_->EscalaMorse, true); });
    ui::connect(d_->BtnLPPRisco, &QPushButton::clicked, this, [this] { AbreEscala<TBRADEN>(d_->EscalaBraden, true); });
    ui::connect(d_->BtnFlebiteRisco, &QPushButton::clicked, this,
                [this] { AbreEscala<TAVALIAFLEBITE>(d_->EscalaFlebite, true); });
    ui::connect(d_->BtnInfeccaoRisco, &QPushButton::clicked, this,
                [this] { AbreEscala<TAVALIAINFECCAO>(d_->EscalaInfeccao, true); });
    // The one button of this tab that passes false: the form opens without an assessment, and if
    // there is a current one its key is still handed over.
    ui::connect(d_->BtnBroncoRisco, &QPushButton::clicked, this, [this] { AbreEscala<TAVALIABRONCO>(d_->EscalaBronco, false); });
    // On the risks tab the thromboembolism forms, too, belong to an assessment.
    ui::connect(d_->BtnTevClinicoRisco, &QPushButton::clicked, this, [this] { AbreTEV(true, true); });
    ui::connect(d_->BtnTevCirurgicoRisco, &QPushButton::clicked, this, [this] { AbreTEV(false, true); });
}

// Reloads the list for the patient in CPS1. The set is closed before the parameter changes and
// then opened, so the new code takes effect in the query.
void TCad_Enfermagem::AbreAlergias()
{
    Alergias->close();
    // With no patient, 0 is bound and the set is opened all the same, so the previous patient's
    // allergies do not stay on screen.
    Alergias->param(QStringLiteral("CODIGOPAC"))
        .setValue(dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                      ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asInteger()
                      : 0);
    Alergias->open();
}

void TCad_Enfermagem::SubstanciaAlergia()
{
    EscolheSubstanciaAlergia(*Alergias, this);
}

// Queries the scales again for the current attendance at each call, and does nothing until
// DadosEscalas exists. The helper below handles one scale at a time; the texts differ per scale
// and are passed in as functions.
void TCad_Enfermagem::MostraResumoRiscos()
{
    if (!DadosEscalas)
        return;
    const int codigocps = CodigoCPS();
    // Newest first: the first row is the latest result, the last row the first one.
    auto primeiroEUltimo = [codigocps](db::DataSet* consulta, QLabel* primeiro, QLabel* ultimo,
                                       const std::function<QString(db::DataSet&)>& texto, const QString& vazio) {
        // A scale without a dataset keeps its labels as they are, unlike one with no rows, whose
        // labels are reset to the empty text.
        if (!consulta)
            return;
        TDadosEscalas::AbrePara(*consulta, codigocps);
        if (consulta->isEmpty()) {
            primeiro->setText(vazio);
            ultimo->setText(vazio);
            return;
        }
        // With results 30, 40 and 55 from newest to oldest, 30 goes to the "Último" label and 55
        // to "Primeiro". A single result appears in both. The set is left on its oldest row, so
        // later readers have to call first() again.
        consulta->first();
        ultimo->setText(texto(*consulta));
        consulta->last();
        primeiro->setText(texto(*consulta));
    };
    // Joins score and class, so a RESULTADO of 45 with DESCRICAO "Alto" reads "45 - Alto". Morse
    // and Braden show a bare " - " when there is no result, the same shape with both sides blank.
    auto classe = [](db::DataSet& ds) {
        return ds.field(QStringLiteral("RESULTADO")).asString() + QStringLiteral(" - ") +
               ds.field(QStringLiteral("DESCRICAO")).asString();
    };
    auto risco = [](db::DataSet& ds) { return ds.field(QStringLiteral("RISCO")).asString(); };
    auto tev = [](db::DataSet& ds) { return ds.field(QStringLiteral("DESCRICAO")).asString(); };
    primeiroEUltimo(DadosEscalas->Morse, d_->w_MorsePriValue, d_->w_MorseUltValue, classe, QStringLiteral(" - "));
    primeiroEUltimo(DadosEscalas->Braden, d_->w_BradenPriValue, d_->w_BradenUltValeu, classe, QStringLiteral(" - "));
    primeiroEUltimo(
        DadosEscalas->News, d_->w_NewsPriValue, d_->w_NewsUltValue,
        [](db::DataSet& ds) {
            return ds.field(QStringLiteral("TOTAL")).asString() + QLatin1Char(' ') + ds.field(QStringLiteral("COR")).asString();
        },
        QString());
    // The optional tells "no NEWS in this stay" (no value) from a stored result whose COR is blank
    // (an empty string); CondutaDoNEWS is given that difference.
    std::optional<QString> classeNEWS;
    if (DadosEscalas->News && !DadosEscalas->News->isEmpty()) {
        // The helper above stopped at the oldest result; the guidance has to follow the latest
        // one.
        DadosEscalas->News->first();
        classeNEWS = DadosEscalas->News->field(QStringLiteral("COR")).asString();
    }
    const CondutaNEWS conduta = CondutaDoNEWS(classeNEWS);
    // Set on every refresh, with or without a result, so text and colours of the patient shown
    // before do not linger.
    d_->Memo1->setPlainText(conduta.texto);
    d_->Memo1->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background-color: %1; color: %2; }").arg(conduta.fundo.name(), conduta.fonte.name()));
    primeiroEUltimo(DadosEscalas->Bronco, d_->w_BroncoPriValue, d_->w_BroncoUltValeu, risco, QString());
    primeiroEUltimo(DadosEscalas->Flebite, d_->w_FlebitePriValue, d_->w_FlebiteUltValue, risco, QString());
    primeiroEUltimo(DadosEscalas->Infeccao, d_->w_InfPriValue, d_->w_InfUltValue, risco, QString());
    primeiroEUltimo(DadosEscalas->Tev1, d_->w_TEV_Ini, d_->w_TEV_Fim, tev, QString());
    primeiroEUltimo(DadosEscalas->Tev2, d_->w_TEV1_INI, d_->w_TEV1_FIM, tev, QString());
    // Runs after the helper has opened Tev1 and Tev2, since it reads the rows already loaded
    // instead of querying again.
    for (const auto& [consulta, mensagem] :
         {std::pair{DadosEscalas->Tev1, d_->MensagemTEV1}, std::pair{DadosEscalas->Tev2, d_->MensagemTEV2}}) {
        QString texto;
        // When the dataset is missing, closed or empty, the text stays blank and the memo is
        // cleared.
        if (consulta && consulta->active() && !consulta->isEmpty()) {
            // Back to the newest row, so the message matches the result shown under "Último".
            consulta->first();
            texto = consulta->field(QStringLiteral("MENSAGEM")).asString();
        }
        mensagem->setPlainText(texto);
    }
}
