// The obstetric evaluation tab: the clear buttons of its dates, the standard phrase set,
// the tab's CID look-up and hint, and the patient CID search with the health-agency data,
// which the desk's health-agency box uses too.
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xFiltroEventos.h"
#include "consultation/xGanchosCuidados.h"
#include "consultation/xImportaANS.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"

// Builds the obstetric tab's controls and turns their clicks and keys into field changes on two
// datasets, the attendance row in CPS1 and the obstetric row in CPSParto. ligaObstetra creates and
// connects the widgets; the handlers then move the row from Browse into edit and set or clear
// fields. The handlers do not post, so their changes stay pending in the dataset. Two hooks feed
// them: the patient CID list, and the phrase chooser held in this function's static, one slot for
// the whole program that stays empty until a caller assigns it through the returned reference.
std::function<std::optional<QVariantMap>()>& EscolheFrasesProf()
{
    static std::function<std::optional<QVariantMap>()> gancho;
    return gancho;
}

namespace {
namespace WS_UNIDADE {

// Gives null both when the data module does not exist and when it has no such dataset, so callers
// must test the result.
db::DataSet* partoObstetra()
{
    return DadosCPSMED ? DadosCPSMED->CPSParto : nullptr;
}

// The obstetric row in edit for a clear button; false when there is none.
bool editaParto(db::DataSet* parto)
{
    if (!parto || !parto->active() || parto->isEmpty())
        return false;
    // Only Browse needs the switch; a row already being edited or inserted keeps its pending
    // values.
    if (parto->state() == db::State::Browse)
        parto->edit();
    return true;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaObstetra()
{
    using namespace WS_UNIDADE;
    const auto botaoObstetra = [this](QWidget* pai, const char* nome, const QString& legenda, const QString& dica) {
        auto* b = new QPushButton(legenda, pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        if (pai->layout())
            pai->layout()->addWidget(b);
        return b;
    };
    // This button belongs to the health-agency box, so it is made before the test for the
    // obstetric tab and exists even without that tab.
    if (d_->GrupoAns) {
        d_->SpeedButton3 = botaoObstetra(d_->GrupoAns, "SpeedButton3", QStringLiteral("CID"), QStringLiteral("Busca CID do Paciente"));
        ui::connect(d_->SpeedButton3, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton3Click);
        // The hook is looked at once, here. It has to be installed before this method runs for the
        // button to be enabled.
        d_->SpeedButton3->setEnabled(bool(Ganchos_CPSMed().ListaCIDPaciente));
    }
    if (!d_->tsObstetra)
        return;
    QWidget* p = d_->tsObstetra;
    // The tab page must already have a layout, as it is used without a test from here on.
    p->layout()->addWidget(new QLabel(QStringLiteral("Principais Sinais e Sintomas Clinicos"), p));
    d_->DBRichEdit37 = new ui::DBRichEdit(d_->xCPS1, QStringLiteral("ATENDIMENTO"), p);
    d_->DBRichEdit37->setObjectName(QStringLiteral("DBRichEdit37"));
    p->layout()->addWidget(d_->DBRichEdit37);
    p->layout()->addWidget(new QLabel(QStringLiteral("CID"), p));
    d_->DBEdit108 = new ui::DBEdit(d_->xCPS1, QStringLiteral("A_CID"), p);
    d_->DBEdit108->setObjectName(QStringLiteral("DBEdit108"));
    p->layout()->addWidget(d_->DBEdit108);
    d_->SpeedButton56 = botaoObstetra(p, "SpeedButton56", QStringLiteral("CID"), QStringLiteral("Busca CID do Paciente"));
    d_->SpeedButton38 = botaoObstetra(p, "SpeedButton38", QStringLiteral("Limpar"), QStringLiteral("Limpar Data"));
    d_->SpeedButton53 = botaoObstetra(p, "SpeedButton53", QStringLiteral("Limpar"), QStringLiteral("Limpar Data"));
    d_->SpeedButton54 = botaoObstetra(p, "SpeedButton54", QStringLiteral("Limpar"), QStringLiteral("Limpar Data"));
    ui::connect(d_->SpeedButton56, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton3Click);
    ui::connect(d_->SpeedButton38, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton38Click);
    ui::connect(d_->SpeedButton53, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton53Click);
    ui::connect(d_->SpeedButton54, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton54Click);
    d_->SpeedButton56->setEnabled(bool(Ganchos_CPSMed().ListaCIDPaciente));
    // F1 of the tab's two fields reaches the desk's handlers; other keys pass on.
    auto* teclas = new FiltroEventos(
        [this](QObject* alvo, QEvent* e) {
            if (e->type() == QEvent::KeyPress && alvo == d_->DBEdit108)
                return DBEdit108KeyDown(static_cast<QKeyEvent*>(e)->key());
            if (e->type() == QEvent::KeyRelease && alvo == d_->DBRichEdit37)
                return DBRichEdit37KeyUp(static_cast<QKeyEvent*>(e)->key());
            // The press falls through to the false below, so the field still gets the click and
            // places its cursor.
            if (e->type() == QEvent::MouseButtonPress && alvo == d_->DBEdit108)
                DBEdit108MouseDown();
            return false;
        },
        p);
    d_->DBEdit108->installEventFilter(teclas);
    d_->DBRichEdit37->installEventFilter(teclas);
    // The widgets die with their page while this object may live on. Clearing the pointers lets
    // later tests such as the one in DBEdit108MouseDown work; SpeedButton3 is left alone because
    // its parent is the other box.
    connect(p, &QObject::destroyed, this, [this] {
        d_->DBRichEdit37 = nullptr;
        d_->DBEdit108 = nullptr;
        d_->SpeedButton56 = d_->SpeedButton38 = d_->SpeedButton53 = d_->SpeedButton54 = nullptr;
    });
}

// Shared by SpeedButton3 and SpeedButton56, so both buttons write the same A_CID.
void TCad_CPSMed::SpeedButton3Click()
{
    const auto& lista = Ganchos_CPSMed().ListaCIDPaciente;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!lista || !cps1.active() || cps1.isEmpty())
        return;
    const std::optional<QString> escolhido = lista(cps1.field(QStringLiteral("CODIGOPAC")).asInteger());
    // No choice leaves the row untouched; it enters edit only once there is a value to write.
    if (!escolhido)
        return;
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    cps1.field(QStringLiteral("A_CID")).setValue(*escolhido);
    // Called last, when cps1 is already out of Browse and holds the new A_CID.
    ImportaANSAnterior(dados_, cps1);
}

void TCad_CPSMed::SpeedButton38Click()
{
    db::DataSet* parto = WS_UNIDADE::partoObstetra();
    if (!WS_UNIDADE::editaParto(parto))
        return;
    parto->field(QStringLiteral("ULTIMA_MENSTRUACAO")).clear();
    // Cleared together with the date, so that no pregnancy length stays beside an empty date.
    parto->field(QStringLiteral("TEMPO_GRAVIDEZ")).clear();
}

void TCad_CPSMed::SpeedButton53Click()
{
    db::DataSet* parto = WS_UNIDADE::partoObstetra();
    if (WS_UNIDADE::editaParto(parto))
        parto->field(QStringLiteral("DPPUSG")).clear();
}

void TCad_CPSMed::SpeedButton54Click()
{
    db::DataSet* parto = WS_UNIDADE::partoObstetra();
    if (WS_UNIDADE::editaParto(parto))
        parto->field(QStringLiteral("DUM")).clear();
}

// Returns true once F1 has been taken, even if there is no row or nothing was chosen, and false
// for other keys or when no phrase hook is installed.
bool TCad_CPSMed::DBRichEdit37KeyUp(int key)
{
    if (key != Qt::Key_F1 || !EscolheFrasesProf())
        return false;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return true;
    const std::optional<QVariantMap> frases = EscolheFrasesProf()();
    if (!frases)
        return true;
    // A column absent from the map reads as an empty string, so it is treated like a blank one.
    const auto valor = [&](const char* coluna) { return frases->value(QLatin1String(coluna)).toString(); };
    // Enters edit at the first real write, so a phrase set with only blank columns leaves the row
    // in Browse.
    const auto grava = [&](const char* coluna, const QString& texto) {
        if (cps1.state() == db::State::Browse)
            cps1.edit();
        cps1.field(QLatin1String(coluna)).setValue(texto);
    };
    // Each pair is the phrase column and the attendance field it fills. Blank phrases are skipped,
    // which keeps what the field already holds; trimming serves the test only, and the text is
    // stored as it came.
    const std::pair<const char*, const char*> textos[] = {
        {"PRINCIPAISSINAIS", "ATENDIMENTO"}, {"EXAMEFISICO", "EXAME"}, {"DIAGNOSTICO", "DIAGNOSTICO"}, {"CID", "A_CID"}};
    for (const auto& [origem, destino] : textos)
        if (!valor(origem).trimmed().isEmpty())
            grava(destino, valor(origem));
    const QString codigo = valor("CODIGO");
    if (!codigo.trimmed().isEmpty()) {
        // The code is cut by position: "1234567890" gives "12" for GRUPOSUS and "34567890" for
        // PRINCIPAL. At most twelve characters are used, and a code of two or fewer leaves
        // PRINCIPAL empty.
        grava("GRUPOSUS", codigo.left(2));
        grava("PRINCIPAL", codigo.mid(2, 10));
    }
    return true;
}

bool TCad_CPSMed::DBEdit108KeyDown(int key)
{
    if (key != Qt::Key_F1)
        return false;
    db::DataSet& cps1 = *dados_.CPS1;
    db::DataSet* parto = WS_UNIDADE::partoObstetra();
    if (!cps1.active() || cps1.isEmpty())
        return true;
    // The picker is created on first use and kept for later calls, which is why the user is set
    // again before each showing.
    if (!ConsultaCID)
        CriaConsultaCID(this);
    ConsultaCID->usuario = QString::number(dados_.UsuarioLogado());
    // Any result other than 1 counts as no choice and changes neither record, though the key is
    // still consumed.
    if (ConsultaCID->ShowCid10() != 1)
        return true;
    const QString cid = ConsultaCID->CID10();
    // The code goes where the tab shows it and the obstetric sheet prints it, and into the
    // obstetric record alike.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    cps1.field(QStringLiteral("A_CID")).setValue(cid);
    if (parto && parto->active()) {
        // Unlike the clear buttons, which give up on an empty dataset, this path appends an
        // obstetric row to hold the code.
        if (parto->isEmpty())
            parto->append();
        else if (parto->state() == db::State::Browse)
            parto->edit();
        parto->field(QStringLiteral("CID")).setValue(cid);
    }
    return true;
}

void TCad_CPSMed::DBEdit108MouseDown()
{
    if (!d_->DBEdit108 || d_->DBEdit108->text().trimmed().isEmpty())
        return;
    // The typed code goes in as a bound parameter, trimmed so that surrounding blanks do not spoil
    // the equality test.
    const QVariant descr = db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID10"),
                                      {{QStringLiteral("CID10"), d_->DBEdit108->text().trimmed()}},
                                      dados_.conexoes().TransFatura);
    if (descr.isValid() && !descr.isNull())
        d_->DBEdit108->setToolTip(QStringLiteral("CID: ") + descr.toString());
}
