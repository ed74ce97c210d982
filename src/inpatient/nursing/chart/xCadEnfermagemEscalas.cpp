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
#include "inpatient/nursing/chart/xCadEnfermagem.h"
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

QPushButton* botaoEscala(QLayout* linha, QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(b);
    return b;
}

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
    m->setMaximumHeight(60);
    return m;
}

bool desligado(const char* chave)
{
    QString valor;
    BuscaParametro(QString::fromLatin1(chave), valor);
    return valor.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::CriaEscalas()
{
    namespace d = WS_UNIDADE;
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    AvaliacaoEnf = new db::DataSet(banco, transacao, this);
    AvaliacaoEnf->setObjectName(QStringLiteral("AvaliacaoEnf"));
    AvaliacaoEnf->sql().setLines({"SELECT * FROM AVALIACAOENF", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY DATAHORA DESC"});
    AvaliacaoEnf->setUpdateTable(QStringLiteral("AVALIACAOENF"), QStringLiteral("INDICE"));
    xAvaliacao = new db::DataSource(AvaliacaoEnf, this);

    // The assessment tab: the scale buttons above the list of assessments.
    // Fourteen buttons are wider than the main window's area: they wrap onto a second row.
    auto* barraEscalas = new ui::FlowBar(Avaliacoes);
    barraEscalas->setObjectName(QStringLiteral("PanelEscalasAvaliacao"));
    ui::FlowLayout* linha = barraEscalas->flow();
    linha->setContentsMargins(0, 0, 0, 0);
    b_GLASGOW = d::botaoEscala(linha, Avaliacoes, "b_GLASGOW", QStringLiteral("GLASGOW"));
    b_RASS = d::botaoEscala(linha, Avaliacoes, "b_RASS", QStringLiteral("RASS"));
    b_RAMSAY = d::botaoEscala(linha, Avaliacoes, "b_RAMSAY", QStringLiteral("RAMSAY"));
    b_Nix = d::botaoEscala(linha, Avaliacoes, "b_Nix", QStringLiteral("NIX"));
    b_Maddox = d::botaoEscala(linha, Avaliacoes, "b_Maddox", QStringLiteral("MADDOX"));
    b_Braden = d::botaoEscala(linha, Avaliacoes, "b_Braden", QStringLiteral("LPP"));
    b_morse = d::botaoEscala(linha, Avaliacoes, "b_morse", QStringLiteral("Queda"));
    b_FUGULIN = d::botaoEscala(linha, Avaliacoes, "b_FUGULIN", QStringLiteral("FUGULIN"));
    b_FLEBITE = d::botaoEscala(linha, Avaliacoes, "b_FLEBITE", QStringLiteral("Flebite"));
    b_INFECCAO = d::botaoEscala(linha, Avaliacoes, "b_INFECCAO", QStringLiteral("Infecção"));
    b_tevClinico = d::botaoEscala(linha, Avaliacoes, "b_tevClinico", QStringLiteral("TEV Clínico"));
    b_tevCirurgico = d::botaoEscala(linha, Avaliacoes, "b_tevCirurgico", QStringLiteral("TEV Cirúrgico"));
    b_NEWS = d::botaoEscala(linha, Avaliacoes, "b_NEWS", QStringLiteral("NEWS (Adulto)"));
    b_BARTHEL = d::botaoEscala(linha, Avaliacoes, "b_BARTHEL", QStringLiteral("BARTHEL"));
    Avaliacoes->layout()->addWidget(barraEscalas);
    // A new assessment is appended in its list (Insert, or Down on the last row) and
    // filled in the sections below; the key and the moment are not typed in the cells.
    DBGrid3 = new ui::DBGrid(xAvaliacao, Avaliacoes);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice")).readOnly = true;
    DBGrid3->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data/Hora")).readOnly = true;
    Avaliacoes->layout()->addWidget(DBGrid3);

    const struct {
        QPushButton* botao;
        const char* parametro;
    } chaves[] = {{b_RASS, "RASS"},     {b_GLASGOW, "GLASGOW"}, {b_RAMSAY, "RAMSAY"},   {b_morse, "MORSE"},
                  {b_Nix, "NIX"},       {b_Maddox, "MADDOX"},   {b_Braden, "BRADEN"},   {b_FUGULIN, "FUGULIN"},
                  {b_BARTHEL, "BARTHEL"}, {b_NEWS, "NEWS"}};
    for (const auto& c : chaves)
        if (d::desligado(c.parametro))
            c.botao->hide();

    auto liga = [this](QPushButton* b, auto abre) { ui::connect(b, &QPushButton::clicked, this, abre); };
    liga(b_GLASGOW, [this] { AbreEscala<TGLASGOW>(EscalaGlasgow, true); });
    liga(b_RASS, [this] { AbreEscala<TRASS>(EscalaRass, true); });
    liga(b_RAMSAY, [this] { AbreEscala<TRAMSAY>(EscalaRamsay, true); });
    liga(b_Nix, [this] { AbreEscala<TNIX>(EscalaNix, true); });
    liga(b_Maddox, [this] { AbreEscala<TMADOX>(EscalaMaddox, true); });
    liga(b_Braden, [this] { AbreEscala<TBRADEN>(EscalaBraden, true); });
    liga(b_morse, [this] { AbreEscala<TMORSE>(EscalaMorse, true); });
    liga(b_FUGULIN, [this] { AbreEscala<TFUGULIN>(EscalaFugulin, true); });
    liga(b_FLEBITE, [this] { AbreEscala<TAVALIAFLEBITE>(EscalaFlebite, true); });
    liga(b_NEWS, [this] { AbreEscala<TNews>(EscalaNews, true); });
    liga(b_BARTHEL, [this] { AbreEscala<TBARTHEL>(EscalaBarthel, true); });
    liga(b_INFECCAO, [this] { AbreEscala<TAVALIAINFECCAO>(EscalaInfeccao, true); });
    liga(b_tevClinico, [this] { AbreTEV(true, false); });
    liga(b_tevCirurgico, [this] { AbreTEV(false, false); });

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

template <class Escala>
void TCad_Enfermagem::AbreEscala(TEscala*& forma, bool precisaAvaliacao)
{
    const bool temAvaliacao = AvaliacaoEnf->active() && !AvaliacaoEnf->isEmpty() &&
                              !AvaliacaoEnf->field(QStringLiteral("INDICE")).isNull();
    if (precisaAvaliacao && !temAvaliacao) {
        PedeAvaliacao();
        return;
    }
    if (!forma)
        forma = new Escala(this, Evolucao->database(), Evolucao->transaction());
    forma->CodigoCPS = CodigoCPS();
    forma->AvaliacaoEnf = temAvaliacao ? AvaliacaoEnf->field(QStringLiteral("INDICE")).asInteger() : 0;
    forma->Mostra();
}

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

void TCad_Enfermagem::AbreTEV(bool clinico, bool precisaAvaliacao)
{
    const bool temAvaliacao = AvaliacaoEnf->active() && !AvaliacaoEnf->isEmpty() &&
                              !AvaliacaoEnf->field(QStringLiteral("INDICE")).isNull();
    if (precisaAvaliacao && !temAvaliacao) {
        PedeAvaliacao();
        return;
    }
    TEscalaTEV*& forma = clinico ? EscalaTevClinico : EscalaTevCirurgico;
    if (!forma)
        forma = clinico ? static_cast<TEscalaTEV*>(new TTEVClinico(this, Evolucao->database(), Evolucao->transaction()))
                        : new TTEVCirurgico(this, Evolucao->database(), Evolucao->transaction());
    db::DataSet& cps1 = *dados_.CPS1;
    const QDate nascimento =
        cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("NASC")).asDateTime().date() : QDate();
    forma->xIdade = nascimento.isValid() ? IdadeAnos(QDate::currentDate(), nascimento) : 0;
    forma->CodigoCPS = CodigoCPS();
    forma->AvaliacaoEnf = temAvaliacao ? AvaliacaoEnf->field(QStringLiteral("INDICE")).asInteger() : 0;
    forma->Mostra();
}

void TCad_Enfermagem::PedeAvaliacao()
{
    // With the chart on a patient, the warning offers to start the assessment there and
    // then; "Selecione um paciente!" is only said when there is no patient to start it for.
    const QString aviso = QStringLiteral("Antes de preencher as escalas é necessário Criar uma avaliação/evolução.");
    bool criar = false;
    if (CodigoCPS() > 0)
        criar = ui::Dialogs::ask(aviso + QStringLiteral("\rDeseja criar agora?"));
    else
        ui::Dialogs::warning(aviso + QStringLiteral("\rSelecione um paciente!"));
    // The warning names the tab whose list creates one: the user is taken there, the
    // list focused, whichever tab the scale was pressed on.
    PageControl1->setCurrentWidget(TabEnfermagem);
    TabEnfermagem2->setCurrentWidget(Avaliacoes);
    DBGrid3->setFocus(Qt::OtherFocusReason);
    if (criar && AvaliacaoEnf->active() && AvaliacaoEnf->state() == db::State::Browse)
        AvaliacaoEnf->append();
}

void TCad_Enfermagem::AbreAvaliacoes()
{
    // An assessment being typed is kept across the chart's tabs, as the notes are: coming
    // back to the tab shows it as it was left, still to be stored.
    const db::State estado = AvaliacaoEnf->state();
    if ((estado == db::State::Insert || estado == db::State::Edit) &&
        AvaliacaoEnf->param(QStringLiteral("CODIGOCPS")).asInteger() == CodigoCPS())
        return;
    AvaliacaoEnf->close();
    AvaliacaoEnf->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    AvaliacaoEnf->open();
}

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
    Alergias->addField(QStringLiteral("CODIGOPAC"), db::FieldType::Integer).required = true;
    db::Field& principio = Alergias->addField(QStringLiteral("PRINCIPIO"), db::FieldType::Integer);
    principio.required = true;
    principio.displayLabel = QStringLiteral("Cod. Substância");
    Alergias->addField(QStringLiteral("NOMEPRINCIPIO"), db::FieldType::String, 60, db::FieldKind::Calculated);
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
    Alergias->afterInsert = [this](db::DataSet& ds) {
        if (dados_.CPS1->active() && !dados_.CPS1->isEmpty())
            ds.field(QStringLiteral("CODIGOPAC")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).value());
    };
    auto depois = [this](db::DataSet& ds) {
        const QVariant chave = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("INDICE")).value();
        ds.transaction()->commitRetaining();
        AbreAlergias();
        if (!chave.isNull())
            Alergias->locate(QStringLiteral("INDICE"), chave);
        FiltraEvolucao(tipoFiltro_, condicaoFiltro_, filtroPaciente_);
    };
    Alergias->afterPost = depois;
    Alergias->afterDelete = depois;
    xAlergias = new db::DataSource(Alergias, this);

    auto* layout = static_cast<QVBoxLayout*>(TabAlergias->layout());
    layout->addWidget(new QLabel(QStringLiteral("Alergias"), TabAlergias));
    GridAlergias = new ui::DBGrid(xAlergias, TabAlergias);
    GridAlergias->setObjectName(QStringLiteral("GridAlergias"));
    for (const auto& [campo, titulo] :
         {std::pair{"INDICE", "Indice"}, std::pair{"CODIGOPAC", "Codigo Paciente"}, std::pair{"PRINCIPIO", "Cod. Substância"},
          std::pair{"NOMEPRINCIPIO", "Descrição da Substância"}, std::pair{"DESCRICAO", "Observação"}})
        GridAlergias->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    GridAlergias->installEventFilter(this);
    layout->addWidget(GridAlergias, 1);

    auto* resumo = new QGridLayout;
    const char* const titulos[] = {"Queda (Morse)", "LPP (Braden)", "NEWS", "Broncoaspiração", "Flebite", "Infecção",
                                   "TEV Clínico", "TEV Cirúrgico"};
    resumo->addWidget(new QLabel(QStringLiteral("Primeiro"), TabAlergias), 0, 1);
    resumo->addWidget(new QLabel(QStringLiteral("Último"), TabAlergias), 0, 2);
    for (int i = 0; i < 8; ++i)
        resumo->addWidget(new QLabel(QString::fromUtf8(titulos[i]), TabAlergias), i + 1, 0);
    w_MorsePriValue = d::rotulo(resumo, TabAlergias, "w_MorsePriValue", 1, 1);
    w_MorseUltValue = d::rotulo(resumo, TabAlergias, "w_MorseUltValue", 1, 2);
    w_BradenPriValue = d::rotulo(resumo, TabAlergias, "w_BradenPriValue", 2, 1);
    w_BradenUltValeu = d::rotulo(resumo, TabAlergias, "w_BradenUltValeu", 2, 2);
    w_NewsPriValue = d::rotulo(resumo, TabAlergias, "w_NewsPriValue", 3, 1);
    w_NewsUltValue = d::rotulo(resumo, TabAlergias, "w_NewsUltValue", 3, 2);
    w_BroncoPriValue = d::rotulo(resumo, TabAlergias, "w_BroncoPriValue", 4, 1);
    w_BroncoUltValeu = d::rotulo(resumo, TabAlergias, "w_BroncoUltValeu", 4, 2);
    w_FlebitePriValue = d::rotulo(resumo, TabAlergias, "w_FlebitePriValue", 5, 1);
    w_FlebiteUltValue = d::rotulo(resumo, TabAlergias, "w_FlebiteUltValue", 5, 2);
    w_InfPriValue = d::rotulo(resumo, TabAlergias, "w_InfPriValue", 6, 1);
    w_InfUltValue = d::rotulo(resumo, TabAlergias, "w_InfUltValue", 6, 2);
    w_TEV_Ini = d::rotulo(resumo, TabAlergias, "w_TEV_Ini", 7, 1);
    w_TEV_Fim = d::rotulo(resumo, TabAlergias, "w_TEV_Fim", 7, 2);
    w_TEV1_INI = d::rotulo(resumo, TabAlergias, "w_TEV1_INI", 8, 1);
    w_TEV1_FIM = d::rotulo(resumo, TabAlergias, "w_TEV1_FIM", 8, 2);
    Memo1 = d::memo(TabAlergias, "Memo1");
    resumo->addWidget(Memo1, 3, 3);
    MensagemTEV1 = d::memo(TabAlergias, "MensagemTEV1");
    resumo->addWidget(MensagemTEV1, 7, 3);
    MensagemTEV2 = d::memo(TabAlergias, "MensagemTEV2");
    resumo->addWidget(MensagemTEV2, 8, 3);
    layout->addLayout(resumo);

    auto* botoes = new QHBoxLayout;
    BtnNewsRisco = d::botaoEscala(botoes, TabAlergias, "BtnNewsRisco", QStringLiteral("NEWS"));
    BtnQuedaRisco = d::botaoEscala(botoes, TabAlergias, "BtnQuedaRisco", QStringLiteral("Queda"));
    BtnLPPRisco = d::botaoEscala(botoes, TabAlergias, "BtnLPPRisco", QStringLiteral(" LPP"));
    BtnBroncoRisco = d::botaoEscala(botoes, TabAlergias, "BtnBroncoRisco", QStringLiteral("Broncoaspiração"));
    BtnInfeccaoRisco = d::botaoEscala(botoes, TabAlergias, "BtnInfeccaoRisco", QStringLiteral("Infecção"));
    BtnFlebiteRisco = d::botaoEscala(botoes, TabAlergias, "BtnFlebiteRisco", QStringLiteral("Flebite"));
    BtnTevClinicoRisco = d::botaoEscala(botoes, TabAlergias, "BtnTevClinicoRisco", QStringLiteral("TEV Clínico"));
    BtnTevCirurgicoRisco = d::botaoEscala(botoes, TabAlergias, "BtnTevCirurgicoRisco", QStringLiteral("TEV Cirúrgico"));
    botoes->addStretch(1);
    layout->addLayout(botoes);
    ui::connect(BtnNewsRisco, &QPushButton::clicked, this, [this] { AbreEscala<TNews>(EscalaNews, true); });
    ui::connect(BtnQuedaRisco, &QPushButton::clicked, this, [this] { AbreEscala<TMORSE>(EscalaMorse, true); });
    ui::connect(BtnLPPRisco, &QPushButton::clicked, this, [this] { AbreEscala<TBRADEN>(EscalaBraden, true); });
    ui::connect(BtnFlebiteRisco, &QPushButton::clicked, this,
                [this] { AbreEscala<TAVALIAFLEBITE>(EscalaFlebite, true); });
    ui::connect(BtnInfeccaoRisco, &QPushButton::clicked, this,
                [this] { AbreEscala<TAVALIAINFECCAO>(EscalaInfeccao, true); });
    ui::connect(BtnBroncoRisco, &QPushButton::clicked, this, [this] { AbreEscala<TAVALIABRONCO>(EscalaBronco, false); });
    // On the risks tab the thromboembolism forms, too, belong to an assessment.
    ui::connect(BtnTevClinicoRisco, &QPushButton::clicked, this, [this] { AbreTEV(true, true); });
    ui::connect(BtnTevCirurgicoRisco, &QPushButton::clicked, this, [this] { AbreTEV(false, true); });
}

void TCad_Enfermagem::AbreAlergias()
{
    Alergias->close();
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

void TCad_Enfermagem::MostraResumoRiscos()
{
    if (!DadosEscalas)
        return;
    const int codigocps = CodigoCPS();
    // Newest first: the first row is the latest result, the last row the first one.
    auto primeiroEUltimo = [codigocps](db::DataSet* consulta, QLabel* primeiro, QLabel* ultimo,
                                       const std::function<QString(db::DataSet&)>& texto, const QString& vazio) {
        if (!consulta)
            return;
        TDadosEscalas::AbrePara(*consulta, codigocps);
        if (consulta->isEmpty()) {
            primeiro->setText(vazio);
            ultimo->setText(vazio);
            return;
        }
        consulta->first();
        ultimo->setText(texto(*consulta));
        consulta->last();
        primeiro->setText(texto(*consulta));
    };
    auto classe = [](db::DataSet& ds) {
        return ds.field(QStringLiteral("RESULTADO")).asString() + QStringLiteral(" - ") +
               ds.field(QStringLiteral("DESCRICAO")).asString();
    };
    auto risco = [](db::DataSet& ds) { return ds.field(QStringLiteral("RISCO")).asString(); };
    auto tev = [](db::DataSet& ds) { return ds.field(QStringLiteral("DESCRICAO")).asString(); };
    primeiroEUltimo(DadosEscalas->Morse, w_MorsePriValue, w_MorseUltValue, classe, QStringLiteral(" - "));
    primeiroEUltimo(DadosEscalas->Braden, w_BradenPriValue, w_BradenUltValeu, classe, QStringLiteral(" - "));
    primeiroEUltimo(
        DadosEscalas->News, w_NewsPriValue, w_NewsUltValue,
        [](db::DataSet& ds) {
            return ds.field(QStringLiteral("TOTAL")).asString() + QLatin1Char(' ') + ds.field(QStringLiteral("COR")).asString();
        },
        QString());
    std::optional<QString> classeNEWS;
    if (DadosEscalas->News && !DadosEscalas->News->isEmpty()) {
        DadosEscalas->News->first();
        classeNEWS = DadosEscalas->News->field(QStringLiteral("COR")).asString();
    }
    const CondutaNEWS conduta = CondutaDoNEWS(classeNEWS);
    Memo1->setPlainText(conduta.texto);
    Memo1->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background-color: %1; color: %2; }").arg(conduta.fundo.name(), conduta.fonte.name()));
    primeiroEUltimo(DadosEscalas->Bronco, w_BroncoPriValue, w_BroncoUltValeu, risco, QString());
    primeiroEUltimo(DadosEscalas->Flebite, w_FlebitePriValue, w_FlebiteUltValue, risco, QString());
    primeiroEUltimo(DadosEscalas->Infeccao, w_InfPriValue, w_InfUltValue, risco, QString());
    primeiroEUltimo(DadosEscalas->Tev1, w_TEV_Ini, w_TEV_Fim, tev, QString());
    primeiroEUltimo(DadosEscalas->Tev2, w_TEV1_INI, w_TEV1_FIM, tev, QString());
    for (const auto& [consulta, mensagem] :
         {std::pair{DadosEscalas->Tev1, MensagemTEV1}, std::pair{DadosEscalas->Tev2, MensagemTEV2}}) {
        QString texto;
        if (consulta && consulta->active() && !consulta->isEmpty()) {
            consulta->first();
            texto = consulta->field(QStringLiteral("MENSAGEM")).asString();
        }
        mensagem->setPlainText(texto);
    }
}
