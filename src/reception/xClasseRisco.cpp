/*
 * Shows one attendance's triage record in data-aware controls bound to the shared data set
 * Dados->CPSOBS, and lets the professional edit it. One dialog is built on first use and then
 * reused: the constructor creates and wires the controls, and each show reloads what is not bound
 * to a field, namely the class label, patient name, responsible user and suicide-risk guidance.
 * Data changes re-select the severity in the combo, and state changes switch the confirm and
 * cancel buttons, so posting is offered only while the row is being edited or inserted. The print
 * button hands an intranet address to a hook supplied from outside.
 */
#include "reception/xClasseRisco.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <memory>

#include "data/agenda/xAgendaComum.h"
#include "data/xClasseRisco.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/net/Url.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// Keeps the one dialog in a function-local static that starts empty. Instancia fills it and
// Destroi empties it, after which the next Instancia builds a new dialog.
std::unique_ptr<TClasseRisco>& instancia()
{
    static std::unique_ptr<TClasseRisco> f;
    return f;
}

// Each entry is a code, then " - " and a name. DataSource1DataChange finds an entry by that
// prefix, so a new one must keep the layout and use a code of its own: with two equal codes the
// later entry would be selected.
const QStringList kGravidades{QStringLiteral("Z - Azul"),    QStringLiteral("E - Verde"),
                              QStringLiteral("A - Amarelo"), QStringLiteral("L - Laranja"),
                              QStringLiteral("O - Vermelho"), QStringLiteral("B - Branco")};

// Appends the new box to the end of the layout, so the order of the calls in the constructor is
// the order on screen.
QGroupBox* grupo(QWidget* pai, QLayout* l, const QString& titulo, const char* nome)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    l->addWidget(g);
    return g;
}

// Builds one form row for each label and field pair, so showing another field takes only another
// pair in the caller's list. Labels are read as UTF-8 because they carry accents.
void campos(db::DataSource* fonte, QGroupBox* g, const std::initializer_list<std::pair<const char*, const char*>>& lista)
{
    auto* f = new QFormLayout(g);
    for (const auto& [rotulo, campo] : lista)
        f->addRow(QString::fromUtf8(rotulo), new ui::DBEdit(fonte, QLatin1String(campo), g));
}

void marcas(db::DataSource* fonte, QGroupBox* g, const std::initializer_list<std::pair<const char*, const char*>>& lista)
{
    auto* l = new QGridLayout(g);
    int i = 0;
    for (const auto& [rotulo, campo] : lista) {
        // Fills the grid row by row, four boxes wide. Of the sixteen comorbidities, "IAM Prévio"
        // has index 5 and lands in row 1, column 1, and the last, index 15, in row 3, column 3.
        l->addWidget(new ui::DBCheckBox(QString::fromUtf8(rotulo), fonte, QLatin1String(campo), g), i / 4, i % 4);
        ++i;
    }
}

}  // namespace

QString OrientacaoRiscoSuicidio(const QVariant& risco)
{
    static const char* const textos[] = {
        "Sinal/Sintoma: Nenhuma Perturbação nem desconforto",
        "Sinal/Sintoma: Leve Pertubação Emocional, Investigação: Indagar sobre ideação suicida, Conduta: Ouvir com empatia",
        "Sinal/Sintoma: Ideias Vagas de Morte, Investigação: Indagar sobre ideação suicida, Conduta: Ouvir com empatia",
        "Sinal/Sintoma: Ideias Vagas de Suicidio, Investigação: Investigar intenção (plano e método), Conduta: Investigar "
        "possibilidades de apoio",
        "Sinal/Sintoma: Ideias de Suicidio sem transtorno mental, Investigação: Investigar intenção (plano e método), "
        "Conduta: Ouvir com empatia",
        "Sinal/Sintoma: Ideias de Suicidio com transtorno mental ou estressor social grave, Investigação: Investigar "
        "intenção (plano e método) e estabelecer contrato, Conduta: Encaminhar para cuidados psiquiátricos",
        "Sinal/Sintoma: Ideias de Suicidio com transtorno mental ou estressor social grave ou agitação e tentativa "
        "prévia, Conduta: Não deixar o paciente sozinho e hospitalizar",
    };
    // Null becomes -1 and text that is not a whole number leaves numero false, so both give an
    // empty string instead of indexing the array. " 3 " is trimmed and selects textos[3]; "7"
    // fails the range test. The bound 6 must follow the size of textos.
    bool numero = false;
    const int v = risco.isNull() ? -1 : risco.toString().trimmed().toInt(&numero);
    return numero && v >= 0 && v <= 6 ? QString::fromUtf8(textos[v]) : QString();
}

// The owner counts only in the call that creates the dialog; while it exists, later calls return
// it and ignore dono.
TClasseRisco& TClasseRisco::Instancia(QWidget* dono)
{
    auto& f = instancia();
    if (!f)
        f = std::make_unique<TClasseRisco>(dono);
    return *f;
}

void TClasseRisco::Destroi()
{
    instancia().reset();
}

TClasseRisco::TClasseRisco(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ClasseRisco"));
    setWindowTitle(QStringLiteral("Classificação de risco"));
    // The source is a child of the dialog and is deleted with it, while the data set is borrowed
    // from Dados. The controls below take this pointer, so it has to be created first.
    DataSource1 = new db::DataSource(Dados->CPSOBS, this);
    auto* l = new QVBoxLayout(this);
    w_NomePaciente = new QLabel(this);
    w_Classe = new QLabel(this);
    w_Classe->setObjectName(QStringLiteral("w_Classe"));
    // Without this a label does not paint its own background, and the class colour that
    // FormActivate puts in the palette would not show.
    w_Classe->setAutoFillBackground(true);
    l->addWidget(w_NomePaciente);
    l->addWidget(w_Classe);
    auto* responsavel = new QHBoxLayout;
    responsavel->addWidget(new QLabel(QStringLiteral("Responsável pela Informação:"), this));
    w_CodigoUser = new QLabel(this);
    responsavel->addWidget(w_CodigoUser, 1);
    l->addLayout(responsavel);

    GrupoCondicao = grupo(this, l, QStringLiteral("Condição Geral"), "GrupoCondicao");
    campos(DataSource1, GrupoCondicao,
           {{"Sintoma", "CG_SINTOMA"}, {"Medicamento em Uso", "CG_MEDICACAOUSO"}, {"Alergia Medicamentosa", "CG_ALERGIA"},
            {"NEWS", "NEWS"}, {"Glasgow", "GLASGOW"}});
    GrupoHabitos = grupo(this, l, QStringLiteral("Habito de Vida"), "GrupoHabitos");
    marcas(DataSource1, GrupoHabitos,
           {{"Tabagismo ", "CG_HABITOVIDA"}, {"Etilismo ", "HABITOVIDA2"}, {"Drogas ilícitas ", "HABITOVIDA3"}});
    GrupoDor = grupo(this, l, QStringLiteral("Escala de Dor"), "GrupoDor");
    CG_ESCALADEDOR = new ui::DBRadioGroup(QString(), GrupoDor);
    // Captions and stored values pair up by position: "Dor média" is the fourth of both lists and
    // stands for "3". Change the two lists together.
    CG_ESCALADEDOR->setItems({QStringLiteral("Sem dor"), QStringLiteral("Dor leve"), QStringLiteral("Pequena dor"),
                              QStringLiteral("Dor média"), QStringLiteral("Dor Intensa"), QStringLiteral("Insuportável")},
                             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5")});
    CG_ESCALADEDOR->bind(DataSource1, QStringLiteral("CG_ESCALADEDOR"));
    (new QVBoxLayout(GrupoDor))->addWidget(CG_ESCALADEDOR);
    // The pain scale is display only. Because it is disabled itself, it stays so even when
    // BloqueiaEnfermagem(false) enables the group around it.
    CG_ESCALADEDOR->setEnabled(false);
    GrupoSinais = grupo(this, l, QStringLiteral("Sinais vitais"), "GrupoSinais");
    campos(DataSource1, GrupoSinais,
           {{"PA", "PA"}, {"FC", "FC1"}, {"FR", "RF"}, {"SPO2", "SP02"}, {"Temp.", "TEMP"}, {"HGT", "HTG"},
            {"Peso", "PESO"}, {"Altura", "ALTURA"}});
    GrupoComorbidades = grupo(this, l, QStringLiteral("Cormobidades"), "GrupoComorbidades");
    marcas(DataSource1, GrupoComorbidades,
           {{"HAS", "HAS"}, {"DM", "DM"}, {"ICC", "ICC"}, {"Arritimia", "ARRITIMIA"}, {"AVC Prévio", "AVCP"},
            {"IAM Prévio", "IAMP"}, {"TVP", "TVD"}, {"Enfisema", "ENFIZEMA"}, {"Epilepsia", "EPLEPSIA"},
            {"Depressão", "DEPRESSAO"}, {"HIV", "HIV"}, {"Asma", "ASMA"}, {"DLP", "DLP"},
            {"Insuficiência Renal", "INSUFICIENCIARENAL"}, {"CA", "CA"}, {"Def. Mental", "DEFMENTAL"}});
    GrupoObservacoes = grupo(this, l, QStringLiteral("Observações"), "GrupoObservacoes");
    (new QVBoxLayout(GrupoObservacoes))->addWidget(new ui::DBMemo(DataSource1, QStringLiteral("OUTROS"), GrupoObservacoes));
    w_tentativasuicidio = new QLabel(this);
    w_tentativasuicidio->setObjectName(QStringLiteral("w_tentativasuicidio"));
    w_tentativasuicidio->setWordWrap(true);
    l->addWidget(w_tentativasuicidio);

    GrupoGravidade = grupo(this, l, QStringLiteral("Gravidade (de acordo com o Profissional do atendimento )"), "GrupoGravidade");
    auto* g = new QFormLayout(GrupoGravidade);
    DBComboBox24 = new ui::DBComboBox(DataSource1, QStringLiteral("GRAVIDADE2"), GrupoGravidade);
    DBComboBox24->setObjectName(QStringLiteral("DBComboBox24"));
    DBComboBox24->setItems(kGravidades);
    DBComboBox24->setPickListOnly(true);
    g->addRow(DBComboBox24);
    MOTIVOGRAV2 = new ui::DBMemo(DataSource1, QStringLiteral("MOTIVOGRAV2"), GrupoGravidade);
    g->addRow(QStringLiteral("Motivo da Discordância da classf. da enfermagem"), MOTIVOGRAV2);

    auto* botoes = new QHBoxLayout;
    Confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    NaoConfirmar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtClassificacaoRisco = new QPushButton(QStringLiteral("Imprimir Ficha Classificação de Risco"), this);
    for (QPushButton* b : {Confirmar, NaoConfirmar, BtClassificacaoRisco})
        botoes->addWidget(b);
    l->addLayout(botoes);

    // The handlers are attached once the widgets they touch, the severity combo and the buttons,
    // exist. An earlier notification would reach uninitialised pointers.
    DataSource1->onDataChange = [this](db::DataSource&, db::Field*) { DataSource1DataChange(); };
    DataSource1->onStateChange = [this](db::DataSource&) { DataSource1StateChange(); };
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    ui::connect(BtClassificacaoRisco, &QPushButton::clicked, this, [this] { BtClassificacaoRiscoClick(); });
    // Sets the buttons for the state the data set already has, since the event reports only later
    // changes.
    DataSource1StateChange();
}

TClasseRisco::~TClasseRisco()
{
    // Detaches from the shared data set before the dialog is torn down, so that it no longer
    // notifies handlers that captured this dialog.
    DataSource1->setDataSet(nullptr);
}

void TClasseRisco::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Runs on every show, because the reused dialog may now face another attendance. The guard is
    // there because Qt does not support exceptions leaving an event handler.
    ui::guarded([this] { FormActivate(); });
}

// Disabling a group box disables the controls inside it, so no field needs handling of its own.
// GrupoGravidade is left out of the list on purpose to keep the professional's part usable.
void TClasseRisco::BloqueiaEnfermagem(bool bloqueia)
{
    for (QGroupBox* g : {GrupoCondicao, GrupoHabitos, GrupoDor, GrupoSinais, GrupoComorbidades, GrupoObservacoes})
        g->setEnabled(!bloqueia);
}

// Reloads everything the bound controls do not refresh by themselves. The class label comes from
// GRAVIDADE in CPS1, whereas the combo shows GRAVIDADE2 from CPSOBS, so the two may differ.
void TClasseRisco::FormActivate()
{
    TDados& d = *Dados;
    db::DataSet& obs = *d.CPSOBS;
    // Fields of CPSOBS are read only when it is open and has a row; otherwise the texts that
    // depend on it are cleared.
    const bool comLinha = obs.active() && !obs.isEmpty();
    const RotuloClasseRisco r =
        RotuloDaClasse(d.CPS1->active() && !d.CPS1->isEmpty() ? d.CPS1->field(QStringLiteral("GRAVIDADE")).asString() : QString());
    w_Classe->setText(r.texto);
    QPalette p = w_Classe->palette();
    p.setColor(QPalette::Window, QColor(r.fundoVermelho, r.fundoVerde, r.fundoAzul));
    p.setColor(QPalette::WindowText, r.textoBranco ? Qt::white : Qt::black);
    w_Classe->setPalette(p);
    if (d.Paciente && d.Paciente->active() && !d.Paciente->isEmpty())
        w_NomePaciente->setText(d.Paciente->field(QStringLiteral("A_NOME")).asString());
    // Starts empty and is written to the label in every case, so the user of the previous
    // attendance does not remain when USER1 is null or unknown.
    QString responsavel;
    if (comLinha && !obs.field(QStringLiteral("USER1")).isNull()) {
        db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
        // The left join keeps a user who has no department. "ANA" in "UTI" is shown as "ANA -UTI",
        // and without a department as "ANA -".
        q.setSql(QStringLiteral("SELECT U.A_NOME, D.NOME FROM USUARIOS U LEFT JOIN DEPTO D ON (D.DEPTO = U.DEPTO) "
                                "WHERE U.CODIGO = :CODIGO"));
        q.param(QStringLiteral("CODIGO")).setValue(obs.field(QStringLiteral("USER1")).value());
        q.execute();
        if (q.next()) {
            responsavel = q.value(0).toString().trimmed() + QStringLiteral(" -") + q.value(1).toString().trimmed();
            q.close();
        }
    }
    w_CodigoUser->setText(responsavel);
    w_tentativasuicidio->setText(comLinha ? OrientacaoRiscoSuicidio(obs.field(QStringLiteral("RISCOSUICIDIO")).value())
                                          : QString());
    // Printing needs both the configured address and a hook able to open it; if either is absent
    // the button is disabled.
    BtClassificacaoRisco->setEnabled(!agenda::Parametro(QStringLiteral("EnderecoIntranetClasseRisco")).trimmed().isEmpty() &&
                                     bool(AbreEnderecoWeb()));
    DataSource1DataChange();
}

// Selects the list entry whose code is stored in GRAVIDADE2. With "A", the prefix "A -" matches "A
// - Amarelo" and gives index 2. A blank code, an unknown one or no open row leaves -1, which
// clears the selection.
void TClasseRisco::DataSource1DataChange()
{
    db::DataSet& obs = *Dados->CPSOBS;
    const QString codigo = obs.active() && !obs.isEmpty() ? obs.field(QStringLiteral("GRAVIDADE2")).asString().trimmed() : QString();
    int indice = -1;
    for (int i = 0; i < kGravidades.size(); ++i)
        if (!codigo.isEmpty() && kGravidades[i].startsWith(codigo + QStringLiteral(" -")))
            indice = i;
    // The combo's signals are held back while the index is set, so that showing a stored value is
    // not reported as a choice made by the user.
    const QSignalBlocker quieto(DBComboBox24);
    DBComboBox24->setCurrentIndex(indice);
}

// Also called directly at the end of the constructor, so it must rely on nothing but the data set
// and the two buttons.
void TClasseRisco::DataSource1StateChange()
{
    const db::DataSet& obs = *Dados->CPSOBS;
    const bool editando = obs.state() == db::State::Edit || obs.state() == db::State::Insert;
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
}

// Posts the row and does no more: it neither commits a transaction nor closes the dialog. The
// button is enabled only in Edit or Insert, which is what gives post a pending row.
void TClasseRisco::ConfirmarClick()
{
    Dados->CPSOBS->post();
}

void TClasseRisco::NaoConfirmarClick()
{
    Dados->CPSOBS->cancel();
}

void TClasseRisco::BtClassificacaoRiscoClick()
{
    // The address and the hook are tested again because the button's state dates from the last
    // activation and either may have changed since then.
    const QString base = agenda::Parametro(QStringLiteral("EnderecoIntranetClasseRisco")).trimmed();
    if (base.isEmpty() || !AbreEnderecoWeb())
        return;
    QUrl endereco(net::buildUrl(base, QStringLiteral("vorstal/fichas/ficha_classerisco.asp"),
                                {{QStringLiteral("codigocps"), Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asString()}}));
    // The base address is free configuration text, so the finished address goes to the hook only
    // if it passes as a web address; otherwise the click does nothing.
    if (!net::isWebAddress(endereco))
        return;
    AbreEnderecoWeb()(endereco);
}
