// The attendance's diagnosis chosen in the CID lookup; a treatment protocol chosen there
// also brings its drugs into the items of the current oncology record.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xInfoANS.h"
#include "platform/ui/DBEdit.h"
#include "core/xParametros.h"
#include "data/consulta/xConsulta.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Modal.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xCampoCID.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// SpeedButton1Click pairs these names with the columns of its SELECT by position, so both lists
// must keep the same order and length: index 3 is CICLO here and the fourth column there.
const char* const kColunasProtocolo[] = {"DROGA", "TIPOINFUSAO", "DOSEDIARIA", "CICLO", "VIA",
                                         "OBSERVACAO", "DOSEPROTOCOLO", "MEDIDA", "TIPODROGA"};

struct CombosANS {
    const char* campo;
    QStringList itens;
};

// Field values can be set only in these two states, so callers test this before writing to the
// attendance.
bool editandoCID(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// The attendance put into edit and the CID lookup shown for the logged user; false when
// there is no attendance or the lookup was left without a choice.
bool escolheCID(TDados& dados, QWidget* pai)
{
    db::DataSet& cps1 = *dados.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return false;
    // Remembers who opened the edit. One that was already under way holds the user's own changes
    // and must survive a look-up left without a choice.
    const bool abriuEdicao = cps1.state() == db::State::Browse;
    if (abriuEdicao)
        cps1.edit();
    // The window is created once and reused, so its parent is the widget of the first call, and
    // the user is set again before each showing.
    if (!ConsultaCID)
        CriaConsultaCID(pai);
    ConsultaCID->usuario = QString::number(dados.UsuarioLogado());
    // On true the attendance is still in edit, which is why the callers write A_CID straight away
    // without calling edit themselves.
    if (ConsultaCID->ShowCid10() == 1)
        return true;
    // Only looked at: the edit opened for the choice (holding no more than its stamps) is
    // given back, so that nothing is left pending for the desk's cancel to ask about.
    if (abriuEdicao && cps1.state() == db::State::Edit)
        cps1.cancel();
    return false;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the diagnosis buttons and the health-agency fields on panels that must already exist,
// then fills the combos from the current attendance at the end.
void TCad_CPSMed::criaCID()
{
    d_->SpeedButton1 = new QPushButton(QStringLiteral("Buscar "), d_->PanelCPS1);
    d_->SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    d_->SpeedButton1->setToolTip(QStringLiteral("Busca CID"));
    if (d_->PanelCPS1->layout())
        d_->PanelCPS1->layout()->addWidget(d_->SpeedButton1);
    ui::connect(d_->SpeedButton1, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton1Click);
    d_->SpeedButton31 = new QPushButton(QStringLiteral("Proc."), d_->PanelCPS1);
    d_->SpeedButton31->setObjectName(QStringLiteral("SpeedButton31"));
    d_->SpeedButton31->setToolTip(QStringLiteral("Buscar Cid por Procedimento"));
    if (d_->PanelCPS1->layout())
        d_->PanelCPS1->layout()->addWidget(d_->SpeedButton31);
    ui::connect(d_->SpeedButton31, &QPushButton::clicked, this, &TCad_CPSMed::SB_PesqCidProcClick);
    // Qt sends editingFinished both on Enter and on loss of focus, so w_CID10Exit may run twice
    // for one change; its comparison with the stored code keeps the second run from writing again.
    connect(d_->w_CID10, &QLineEdit::editingFinished, this, ui::guard([this] { w_CID10Exit(); }));

    // The health-agency fields of the header; a choice stores the item's leading code.
    auto* linha = d_->GrupoAns->layout() ? qobject_cast<QBoxLayout*>(d_->GrupoAns->layout()) : new QHBoxLayout(d_->GrupoAns);
    // The slot keeps the field name as a bare pointer, so the name passed must be a string literal
    // or something else that outlives the combo.
    auto combo = [&](const char* nome, const QString& rotulo, const QStringList& itens, const char* campo) {
        auto* c = new QComboBox(d_->GrupoAns);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        if (linha) {
            linha->addWidget(new QLabel(rotulo, d_->GrupoAns));
            linha->addWidget(c);
        }
        // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
        // MostraTextosANS can show a code without putting the attendance into edit.
        connect(c, &QComboBox::activated, this, ui::guard([this, c, campo](int i) {
            db::DataSet& cps1 = *dados_.CPS1;
            if (i < 0 || !cps1.active() || cps1.isEmpty())
                return;
            if (cps1.state() == db::State::Browse)
                cps1.edit();
            // Stores what stands before the first hyphen: the choice 0-de Trabalho writes 0 to
            // INDICAACIDENTE.
            cps1.field(QString::fromLatin1(campo)).setValue(c->itemText(i).section(QLatin1Char('-'), 0, 0));
        }));
        return c;
    };
    d_->w_TipoDoenca = combo("w_TipoDoenca", QStringLiteral("Tipo de Doença"),
                         {QStringLiteral("A-Aguda"), QStringLiteral("C-Cronica")}, "TIPODOENCA");
    d_->w_IndicaAcidente = combo("w_IndicaAcidente", QStringLiteral("Indicação de Acidente"),
                             {QStringLiteral("0-de Trabalho"), QStringLiteral("1-de Transito"), QStringLiteral("2-Outros")},
                             "INDICAACIDENTE");
    // This field is bound to the data source and follows the row by itself, unlike the three
    // combos, which need MostraTextosANS.
    d_->w_TempoDoenca = new ui::DBEdit(dados_.xCPS1, QStringLiteral("TEMPODOENCA"), d_->GrupoAns);
    d_->w_TempoDoenca->setObjectName(QStringLiteral("w_TempoDoenca"));
    d_->w_TempoDoenca->setAccessibleName(QStringLiteral("Tempo da Doença"));
    d_->w_TempoDoenca->setMaximumWidth(60);
    if (linha) {
        linha->addWidget(new QLabel(QStringLiteral("Tempo da Doença"), d_->GrupoAns));
        linha->addWidget(d_->w_TempoDoenca);
    }
    d_->w_UndTempo = combo("w_UndTempo", QStringLiteral("Und. Tempo"),
                       {QStringLiteral("D-Dias"), QStringLiteral("M-Meses"), QStringLiteral("A-Anos")}, "TEMPODOENCAUND");
    // The hook is looked at once here, so it must be set before this method runs for the action
    // and the button to be enabled.
    d_->LaudoAIHPreenchido1->setEnabled(bool(Ganchos_CPSMed().AbreLaudoAIH));
    d_->BotaoAIH->setEnabled(bool(Ganchos_CPSMed().AbreLaudoAIH));
    ui::connect(d_->LaudoAIHPreenchido1, &QAction::triggered, this, &TCad_CPSMed::LaudoAIHPreenchido1Click);
    ui::connect(d_->BotaoAIH, &QPushButton::clicked, this, &TCad_CPSMed::LaudoAIHPreenchido1Click);
    MostraTextosANS();
}

// Brings the three combos in line with the current attendance. It has to be called again whenever
// the row or its codes change outside the combos, because they are not bound to the dataset.
void TCad_CPSMed::MostraTextosANS()
{
    // The combos do not exist until criaCID has run, and calls before that are ignored.
    if (!d_->w_TipoDoenca)
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    const bool tem = cps1.active() && !cps1.isEmpty();
    const std::pair<QComboBox*, const char*> combos[] = {
        {d_->w_TipoDoenca, "TIPODOENCA"}, {d_->w_IndicaAcidente, "INDICAACIDENTE"}, {d_->w_UndTempo, "TEMPODOENCAUND"}};
    for (auto [c, campo] : combos) {
        // Exact comparison: a code in another case or with blanks shows nothing.
        const QString codigo = tem ? cps1.field(QString::fromLatin1(campo)).asString() : QString();
        int achado = -1;
        // With M in TEMPODOENCAUND the item M-Meses matches and index 1 is selected. An empty code
        // skips the search, leaving -1, which clears the combo.
        for (int i = 0; i < c->count() && !codigo.isEmpty(); ++i)
            if (c->itemText(i).section(QLatin1Char('-'), 0, 0) == codigo)
                achado = i;
        c->setCurrentIndex(achado);
    }
}

// Runs the look-up and stores the chosen code. The edit is filled from the field afterwards, so it
// shows the code as the field holds it.
void TCad_CPSMed::w_CID10KeyDown()
{
    if (!WS_UNIDADE::escolheCID(dados_, this))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    cps1.field(QStringLiteral("A_CID")).setValue(ConsultaCID->CID10());
    d_->w_CID10->setText(cps1.field(QStringLiteral("A_CID")).asString());
}

void TCad_CPSMed::w_CID10Exit()
{
    using WS_UNIDADE::editandoCID;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // Typed as the staff write it, with or without its dot.
    const QString texto = dados::CodigoCIDGuardado(d_->w_CID10->text());
    // Without this comparison, merely leaving the field would put the attendance into edit.
    if (texto != cps1.field(QStringLiteral("A_CID")).asString().trimmed()) {
        if (cps1.state() == db::State::Browse)
            cps1.edit();
        // A refused code raises Abort: the stored code is shown again, the focus goes back to the
        // field, and the health-agency questions are not asked. Other exceptions go on to the
        // guard set at the connection.
        try {
            cps1.field(QStringLiteral("A_CID")).setValue(texto);
        } catch (const db::Abort&) {
            d_->w_CID10->setText(cps1.field(QStringLiteral("A_CID")).asString());
            d_->w_CID10->setFocus();
            return;
        }
    }
    PintaEditores();
    QString tela;
    BuscaParametro(QStringLiteral("ANSTela"), tela);
    // Any of the four missing opens the dialog: a kind of disease filled by default leaves
    // the duration to be asked.
    if (tela != QLatin1String("1") || CamposANSCompletos(cps1))
        return;
    PedeCamposANS();
}

// Asks for the health-agency fields in a dialog. The result tells whether they are complete
// afterwards, however the dialog was closed, and nothing is posted here.
bool TCad_CPSMed::PedeCamposANS()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return false;
    if (!WS_UNIDADE::editandoCID(cps1))
        cps1.edit();
    ui::Modal::exec(TInfoANS::Instancia(dados_, this));
    // The dialog works on the attendance and not on the combos, so they are refreshed by hand.
    MostraTextosANS();
    return CamposANSCompletos(cps1);
}

void TCad_CPSMed::SB_PesqCidProcClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("CID10Proc"));
    // The attendance's procedure code has to be handed over before the look-up is shown, since the
    // call itself takes no arguments.
    Consulta->CodigoAMB = cps1.field(QStringLiteral("PRINCIPAL")).asString();
    if (Consulta->ShowCid10Proc() != 1)
        return;
    // This lookup never puts the attendance into edit: a choice while browsing is dropped.
    if (!WS_UNIDADE::editandoCID(cps1))
        return;
    cps1.field(QStringLiteral("A_CID")).setValue(Consulta->CID10Proc());
    d_->w_CID10->setText(cps1.field(QStringLiteral("A_CID")).asString());
}

// Opens the hospital admission report through its hook. The hook is tested again here, although
// the button and the action are disabled without it at creation.
void TCad_CPSMed::LaudoAIHPreenchido1Click()
{
    const auto& abre = Ganchos_CPSMed().AbreLaudoAIH;
    if (!abre)
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    // The text is filled in only while AIH22 is blank, so one already written there is never
    // replaced by the result.
    if (cps1.active() && !cps1.isEmpty() && cps1.field(QStringLiteral("AIH22")).asString().trimmed().isEmpty()) {
        if (cps1.state() == db::State::Browse)
            cps1.edit();
        const db::Field& resultado = cps1.field(QStringLiteral("RESULTADO"));
        // RESULTADO holds rich text, so its formatting is removed before it is copied; a null
        // result gives an empty text.
        cps1.field(QStringLiteral("AIH22"))
            .setValue(resultado.isNull() ? QString()
                                         : richtext::plainTextOfRtf(ui::DBRichEdit::storedValue(resultado)).trimmed());
    }
    abre(*this);
}

// A plain diagnosis only stores its code. A protocol stores the code too and then, once confirmed,
// copies its drugs into the oncology record and posts the attendance.
void TCad_CPSMed::SpeedButton1Click()
{
    using namespace WS_UNIDADE;
    if (!escolheCID(dados_, this))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    // The page left open in the look-up tells which kind of choice was made.
    const bool protocolos = ConsultaCID->PageControl1->currentIndex() == TConsultaCID::Protocolos;
    const QString cid = ConsultaCID->CID10();
    if (!protocolos) {
        cps1.field(QStringLiteral("A_CID")).setValue(cid);
        return;
    }
    // A protocol without a code stops before anything is written, whereas on the other pages an
    // empty code is stored and clears the field.
    if (cid.trimmed().isEmpty())
        return;
    // Written before the question, so answering no keeps the diagnosis in the attendance, which
    // stays in edit for the user to save.
    cps1.field(QStringLiteral("A_CID")).setValue(cid);
    const int protocolo = ConsultaCID->protocolo;
    if (!ui::Dialogs::ask(QStringLiteral("O sistema lançará os itens do protocolo na prescrição, deseja continuar?")))
        return;
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // The drugs belong to an oncology record: without one nothing is added, and the
    // chosen code stays in the attendance for its save.
    const int registro = g.RegistroOncologicoAtual ? g.RegistroOncologicoAtual(*this) : 0;
    // A missing record and a missing hook end alike, with the same message.
    if (registro <= 0 || !g.IncluiItemOncologico) {
        ui::Dialogs::information(QStringLiteral("Não existe registro oncológico neste atendimento"));
        return;
    }
    db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    s.setSql(QStringLiteral("SELECT DROGA, TIPOINFUSAO, DOSEDIARIA, CICLO, VIA, OBSERVACAO, DOSEPROTOCOLO, MEDIDA, "
                            "TIPODROGA FROM CIDPROT2 WHERE CODCIDPROT1 = :PROTOCOLO ORDER BY INDICE"));
    s.param(QStringLiteral("PROTOCOLO")).setValue(protocolo);
    s.execute();
    // The rows are all read into the list before the first item is added, so the query is not
    // still being walked while IncluiItemOncologico does its work.
    QList<QVariantMap> itens;
    while (s.next()) {
        QVariantMap item;
        for (int i = 0; i < int(std::size(kColunasProtocolo)); ++i)
            item.insert(QString::fromLatin1(kColunasProtocolo[i]), s.value(i));
        // Ties each drug to the oncology record found above.
        item.insert(QStringLiteral("CPSONCO"), registro);
        itens.append(item);
    }
    for (const QVariantMap& item : itens)
        g.IncluiItemOncologico(*this, item);
    ui::Dialogs::message(ui::Warning, QStringLiteral("Protocolo inserido com sucesso!"), {ui::Button::Ok});
    // Reached only when every item went in: an exception from the hook leaves the attendance
    // unposted and still in edit.
    cps1.post();
}
