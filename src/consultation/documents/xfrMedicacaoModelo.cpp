/*
 * Builds the editor of a medication model and saves its content as a new BRASINDICE1 row. The
 * constructor lays out the fields and two radio groups whose button ids are positions in the text
 * lists below, and the save turns those ids into phrases through TextoApresentacao and TextoVia.
 * The drug name can be typed or brought in by either of the two lookups. Saving checks the name,
 * presentation and route in that order, writes and commits, and then empties the editor through
 * the same method the cancel button uses.
 */
#include "consultation/documents/xfrMedicacaoModelo.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "data/consulta/pickers/xConsultaVorstal.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The position in this list is the radio button's id, and the last entry must stay "Outros": both
// grupo and TextoApresentacao take the last position as the free-text choice.
const QStringList kApresentacoes{QStringLiteral("Pomada"),   QStringLiteral("Caixa"),      QStringLiteral("Creme"),
                                 QStringLiteral("Ampola"),   QStringLiteral("Comprimido"), QStringLiteral("Capsula"),
                                 QStringLiteral("Dragea"),   QStringLiteral("Xarope"),     QStringLiteral("Frasco"),
                                 QStringLiteral("Suspensão"), QStringLiteral("Supositório"), QStringLiteral("Colírio"),
                                 QStringLiteral("Outros")};
const QStringList kVias{QStringLiteral("Auricular"), QStringLiteral("Nasal"),       QStringLiteral("Ocular"),
                        QStringLiteral("Oral"),      QStringLiteral("I.M."),        QStringLiteral("I.V."),
                        QStringLiteral("Retal"),     QStringLiteral("Sub-Cutânea"), QStringLiteral("Vaginal"),
                        QStringLiteral("Tópica"),    QStringLiteral("Vulvar"),      QStringLiteral("Outros")};
// Runs parallel to kVias, entry by entry, but has no phrase for "Outros". With 11 phrases against
// 12 routes, the id of "Outros" is 11, equal to this list's size, which is how TextoVia recognises
// it. A new route has to go into both lists at the same position, before "Outros".
const QStringList kFrasesVia{QStringLiteral(", uso auricular"), QStringLiteral(", uso nasal"),
                             QStringLiteral(", uso ocular"),    QStringLiteral(", uso oral"),
                             QStringLiteral(", uso I.M."),      QStringLiteral(", uso I.V."),
                             QStringLiteral(", uso retal"),     QStringLiteral(", uso sub-cutâneo"),
                             QStringLiteral(", uso vaginal"),   QStringLiteral(", uso tópico"),
                             QStringLiteral(", uso vulvar")};

// Makes one titled box of radio buttons with a free-text field under them. The field is created by
// the caller and becomes a child of the box when it enters the box's layout; the returned group
// belongs to dono.
QButtonGroup* grupo(QWidget* dono, QGridLayout* onde, int linha, int coluna, const QString& titulo,
                    const QStringList& itens, int colunas, QLineEdit* outros)
{
    auto* caixa = new QGroupBox(titulo, dono);
    auto* g = new QButtonGroup(dono);
    auto* l = new QGridLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        g->addButton(r, i);
        l->addWidget(r, i / colunas, i % colunas);
    }
    // The division rounds up, so the field takes the first row below the buttons, across all
    // columns. With 13 presentations in 4 columns the buttons fill rows 0 to 3 and the field goes
    // to (13 + 3) / 4 = row 4.
    l->addWidget(outros, int(itens.size() + colunas - 1) / colunas, 0, 1, colunas);
    outros->setVisible(false);
    const int ultimo = int(itens.size()) - 1;
    // idClicked comes from a user's click and not from setChecked, so code that changes the
    // selection has to show or hide the field itself, as Button2Click does.
    QObject::connect(g, &QButtonGroup::idClicked, outros, [outros, ultimo](int id) { outros->setVisible(id == ultimo); });
    onde->addWidget(caixa, linha, coluna);
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

TfrMedicacaoModelo::TfrMedicacaoModelo(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados)
{
    namespace d = WS_UNIDADE;
    setObjectName(QStringLiteral("frMedicacaoModelo1"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Medicamento"), this), 0, 0);
    w_Medicamento = new QLineEdit(this);
    l->addWidget(w_Medicamento, 0, 1);
    BMI = new QPushButton(QStringLiteral("..."), this);
    BMI->setToolTip(QStringLiteral("Busca Medicamento BrasIndice"));
    l->addWidget(BMI, 0, 2);
    SpeedButton47 = new QPushButton(QStringLiteral("MM"), this);
    SpeedButton47->setToolTip(QStringLiteral("Consulta pelo MatMed"));
    l->addWidget(SpeedButton47, 0, 3);
    l->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 0, 4);
    Edit7 = new QLineEdit(QStringLiteral("1"), this);
    l->addWidget(Edit7, 0, 5);
    // Both free-text fields must exist before the grupo calls below, which place them in their
    // boxes and tie them to the last button.
    ApresOutros = new QLineEdit(this);
    ApresOutros->setMaxLength(30);
    ViaOutros = new QLineEdit(this);
    ViaOutros->setMaxLength(30);
    x_Apres = d::grupo(this, l, 1, 0, QStringLiteral(" Apresentação "), d::kApresentacoes, 4, ApresOutros);
    x_Via = d::grupo(this, l, 1, 4, QStringLiteral(" Via "), d::kVias, 2, ViaOutros);
    l->addWidget(new QLabel(QStringLiteral("Posologia"), this), 2, 0);
    RichEdit1 = new QTextEdit(this);
    l->addWidget(RichEdit1, 3, 0, 1, 6);
    Button1 = new QPushButton(QStringLiteral("Salvar"), this);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    l->addWidget(Button1, 4, 4);
    l->addWidget(Button2, 4, 5);
    ui::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::connect(BMI, &QPushButton::clicked, this, [this] { BMIClick(); });
    ui::connect(SpeedButton47, &QPushButton::clicked, this, [this] { SpeedButton47Click(); });
}

QString TfrMedicacaoModelo::TextoApresentacao(int indice, const QString& outros)
{
    namespace d = WS_UNIDADE;
    // A button group reports -1 while nothing is checked, which gives an empty text here.
    if (indice < 0)
        return {};
    // The typed text is returned as it stands, while a listed item gets a leading comma: id 0
    // gives ", Pomada" and id 12 gives whatever was typed.
    if (indice == d::kApresentacoes.size() - 1)
        return outros;
    return QStringLiteral(", ") + d::kApresentacoes.value(indice);
}

QString TfrMedicacaoModelo::TextoVia(int indice, const QString& outros)
{
    namespace d = WS_UNIDADE;
    if (indice < 0)
        return {};
    // Id 3 gives ", uso oral"; id 11, one past the last phrase, gives the typed text.
    if (indice == d::kFrasesVia.size())
        return outros;
    return d::kFrasesVia.value(indice);
}

// Validates first, leaving the editor untouched when something is missing, and then inserts and
// commits the model. A database or conversion error ends in a warning, after which the editor is
// emptied just as after a successful save.
void TfrMedicacaoModelo::Button1Click()
{
    const QString nome = w_Medicamento->text().trimmed();
    if (nome.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Favor Selecionar uma medicação"));
        return;
    }
    if (x_Apres->checkedId() < 0) {
        ui::Dialogs::error(QStringLiteral("Favor Selecionar uma Apresentação"));
        x_Apres->buttons().first()->setFocus();
        return;
    }
    if (x_Via->checkedId() < 0) {
        ui::Dialogs::error(QStringLiteral("Favor Selecionar uma Via de Administração"));
        x_Via->buttons().first()->setFocus();
        return;
    }
    const QString quantidade = Edit7->text().trimmed();
    const TDados::Conexoes& c = dados_.conexoes();
    db::DataSet modelo(c.Fatura, c.TransFatura);
    modelo.sql().setLines({QStringLiteral("SELECT * FROM BRASINDICE1"), QStringLiteral("WHERE CODIGO = :CODIGO")});
    // A null key matches no row, so the query opens empty and serves to give the data set its
    // columns for the append. The new CODIGO is drawn from the generator named below.
    modelo.param(QStringLiteral("CODIGO")).setValue(QVariant());
    modelo.setUpdateTable(QStringLiteral("BRASINDICE1"), QStringLiteral("CODIGO"));
    modelo.setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_BRASINDICE1"));
    try {
        modelo.open();
        modelo.append();
        modelo.field(QStringLiteral("MED_CODI")).setAsString(QStringLiteral("00000"));
        modelo.field(QStringLiteral("MED_DESC")).setAsString(nome.toUpper());
        modelo.field(QStringLiteral("VIA_ADMINISTRACAO")).setAsString(TextoVia(x_Via->checkedId(), ViaOutros->text()));
        modelo.field(QStringLiteral("APRESENTACAO"))
            .setAsString(TextoApresentacao(x_Apres->checkedId(), ApresOutros->text()));
        // An empty quantity leaves QTDE unset. Text that is not a whole number, such as "2,5",
        // throws, and the handler below cancels the insert.
        if (!quantidade.isEmpty()) {
            bool ok = false;
            const int n = quantidade.toInt(&ok);
            if (!ok)
                throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(quantidade));
            modelo.field(QStringLiteral("QTDE")).setAsInteger(n);
        }
        modelo.field(QStringLiteral("POSOLOGIA")).setAsString(QString());
        // The posology is stored with its formatting, as RTF bytes in MODELO; the plain POSOLOGIA
        // column gets an empty string.
        modelo.field(QStringLiteral("MODELO")).setAsBytes(richtext::toRtf(*RichEdit1->document()));
        modelo.post();
        // The commit covers the whole TransFatura transaction, not just this row.
        c.TransFatura->commitWork();
    } catch (const std::exception& e) {
        // The save tells what went wrong in the error's own words and keeps nothing.
        if (modelo.state() == db::State::Insert)
            modelo.cancel();
        ui::Dialogs::warning(QString::fromUtf8(e.what()));
    }
    Button2Click();
}

void TfrMedicacaoModelo::Button2Click()
{
    w_Medicamento->clear();
    Edit7->setText(QStringLiteral("1"));
    for (QButtonGroup* g : {x_Apres, x_Via}) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the buttons are cleared and then restored. Without this the last choice
        // would remain selected.
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
    }
    ApresOutros->clear();
    ApresOutros->setVisible(false);
    ViaOutros->clear();
    ViaOutros->setVisible(false);
    RichEdit1->clear();
}

void TfrMedicacaoModelo::BMIClick()
{
    if (!ConsultaVorstal)
        CriaConsultaVorstal();
    // The name is replaced only when the lookup returns 1; with another result the typed text
    // stays.
    if (ConsultaVorstal->ShowBras() == 1)
        w_Medicamento->setText(ConsultaVorstal->BrasIndice());
}

void TfrMedicacaoModelo::SpeedButton47Click()
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("MatMed"));
    if (Consulta->ShowMatMed() != 1)
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    // The lookup hands back a code, so the name is read from MATMED by that code, within the same
    // transaction the save uses.
    db::Statement nome(*c.Fatura, c.TransFatura);
    nome.setSql(QStringLiteral("SELECT A_NOME FROM MATMED WHERE CODIGOMM = :CODIGOMM"));
    nome.param(QStringLiteral("CODIGOMM")).setValue(Consulta->CodigoMM());
    w_Medicamento->setText(nome.scalar().toString());
}
