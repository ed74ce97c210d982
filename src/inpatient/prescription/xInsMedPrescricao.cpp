/*
 * Enters items into a prescription directly on the item dataset of its window. The boxes are bound
 * to that window's data source, so the dialog holds no copy of the line: showing it appends one,
 * and confirming or cancelling posts or discards it. The route list depends on the chosen item and
 * is rebuilt from the package's flags. An event filter decides, key by key, whether the
 * description is typed or looked up.
 */
#include "inpatient/prescription/xInsMedPrescricao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"

// The list offered until an item is chosen, in display order. It is a static built on the first
// call, so the returned reference stays valid.
const QStringList& TInsMedPrescricao::ViasIniciais()
{
    static const QStringList vias = {
        QStringLiteral("Auricular"),     QStringLiteral("Gastrostomia"), QStringLiteral("Nasal"),
        QStringLiteral("I.M."),          QStringLiteral("I.V."),         QStringLiteral("I.V. Bomba Infusão"),
        QStringLiteral("Inalatória"),    QStringLiteral("Ocular"),       QStringLiteral("Oral"),
        QStringLiteral("Retal"),         QStringLiteral("Sonda Enteral"), QStringLiteral("Sub-Cutânea"),
        QStringLiteral("Sub-Lingual"),   QStringLiteral("Tópico"),       QStringLiteral("Vaginal"),
        QStringLiteral("Vulvar"),        QStringLiteral("Sonda Naso-Gástrica"),
    };
    return vias;
}

// A route is offered unless its flag is "N", so a null, blank or absent flag also offers it. A
// package with ORAL "N", NASAL "S" and IV null yields Nasal and IV but not Oral, along with every
// other route not marked "N".
QStringList TInsMedPrescricao::ViasDoKit(const QVariantMap& kit)
{
    // The order here is the order shown. Some texts differ from those of ViasIniciais(), such as
    // "IV" against "I.V.", so code that compares routes has to expect both spellings.
    static const struct {
        const char* flag;
        const char* via;
    } vias[] = {{"AURICULAR", "Auriculação"},   {"INALATORIA", "Inalatória"},     {"SUBCUTANEA", "Subcutánea"},
                {"GASTROSTOMIA", "Gastrostomia"}, {"OCULAR", "Ocular"},          {"SUBLINGUAL", "Sublingual"},
                {"NASAL", "Nasal"},               {"ORAL", "Oral"},              {"CAVIDADEORAL", "Cavidade oral"},
                {"TOPICO", "Topico"},             {"IM", "I.M."},                {"RETAL", "Retal"},
                {"VAGINAL", "Vaginal"},           {"IV", "IV"},                  {"SONDAENTERAL", "Sonda enteral"},
                {"VULVAR", "Vulvar"},             {"SONDAJNASOGASTRICA", "Sonda Nasogastrica"}};
    QStringList lista;
    // Without a package there are no flags. Going on would read each missing one as offered and
    // list every route.
    if (kit.isEmpty())
        return lista;
    for (const auto& v : vias)
        if (kit.value(QString::fromLatin1(v.flag)).toString().trimmed().toUpper() != QLatin1String("N"))
            lista << QString::fromUtf8(v.via);
    return lista;
}

TInsMedPrescricao::TInsMedPrescricao(TCad_NotaMed& prescricao) : QDialog(&prescricao), prescricao_(prescricao)
{
    setObjectName(QStringLiteral("InsMedPrescricao"));
    setWindowTitle(QStringLiteral("Incluir novo Item"));
    // This is the window's own source, so what is typed here changes the item line the window
    // itself holds.
    db::DataSource* fonte = prescricao.xNotaMed2;
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // Builds a box bound to one column and adds it to the form under its caption. Captions are
    // read as UTF-8 for their accents; column and object names are plain ASCII.
    const auto campo = [&](const char* rotulo, const char* coluna, const char* nome) {
        auto* e = new ui::DBEdit(fonte, QString::fromLatin1(coluna), this);
        e->setObjectName(QString::fromLatin1(nome));
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    w_Ordem = campo("Ordem", "ORDEM", "w_Ordem");
    w_Item = campo("Item", "A_KITS", "w_Item");
    w_Descricao = campo("Descrição", "MEDICAMENT", "w_Descricao");
    // Read-only from the start; eventFilter lifts this when the item is "0".
    w_Descricao->setReadOnly(true);
    w_Quantidade = campo("Quantidade", "QUANTIDADE", "w_Quantidade");
    w_Complemento = campo("Complemento", "DILUENTE", "w_Complemento");
    w_Observacao = campo("Observação", "OBS", "w_Observacao");
    l->addLayout(f);
    Posologia = new ui::DBRadioGroup(QStringLiteral(" Posologia "), this);
    Posologia->setObjectName(QStringLiteral("Posologia"));
    Posologia->setItems({QStringLiteral("Diário"), QStringLiteral("1/1 h"), QStringLiteral("2/2 h"),
                         QStringLiteral("3/3 h"), QStringLiteral("4/4 h"), QStringLiteral("6/6 h"),
                         QStringLiteral("8/8 h"), QStringLiteral("12/12 h"), QStringLiteral("24 h"),
                         QStringLiteral("Em Jejum"), QStringLiteral("Após Almoço"), QStringLiteral("À Noite"),
                         QStringLiteral("Manhã"), QStringLiteral("Sistemático"), QStringLiteral("No Momento"),
                         QStringLiteral("A.C.M.")});
    Posologia->setColumns(3);
    Posologia->bind(fonte, QStringLiteral("POSOLOGIA"));
    l->addWidget(Posologia);
    SeNecessario = new ui::DBRadioGroup(QStringLiteral(" Se necessário "), this);
    SeNecessario->setObjectName(QStringLiteral("SeNecessario"));
    // The second list gives the column's values: Sim stands for "S" and Não for "N".
    SeNecessario->setItems({QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")});
    SeNecessario->setColumns(2);
    SeNecessario->bind(fonte, QStringLiteral("SENECESSARIO"));
    l->addWidget(SeNecessario);
    Via = new ui::DBComboBox(fonte, QStringLiteral("VIA"), this);
    Via->setObjectName(QStringLiteral("Via"));
    Via->setItems(ViasIniciais());
    // The route's list under its caption, which names it for a screen reader too.
    auto* via = new QFormLayout;
    via->addRow(QStringLiteral("Via"), Via);
    l->addLayout(via);
    auto* botoes = new QHBoxLayout;
    Incluir = new QPushButton(QStringLiteral("Incluir"), this);
    Incluir->setToolTip(QStringLiteral("Incluir uma nova medicação"));
    Confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BotaoBusca = new QPushButton(QStringLiteral("..."), this);
    BotaoBusca->setToolTip(QStringLiteral("Buscar Item Padronizado"));
    for (QPushButton* b : {Incluir, Confirmar, Cancelar, BotaoBusca})
        botoes->addWidget(b);
    l->addLayout(botoes);
    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    // The search button rebuilds the routes itself, because a click on it after the lookup does
    // not make the item box finish an edit.
    ui::connect(BotaoBusca, &QPushButton::clicked, this, [this] { BuscaKit(true); });
    // Leaving the item box rebuilds the routes for the code typed. An empty box keeps the list it
    // had.
    ui::connect(w_Item, &QLineEdit::editingFinished, this, [this] {
        if (!w_Item->text().trimmed().isEmpty())
            MontaVias();
    });
    // The filter must be on both boxes: F1 is handled in the item box, and nearly every key in the
    // description.
    w_Item->installEventFilter(this);
    w_Descricao->installEventFilter(this);
}

// Incluir is the opposite of the other two: a new line can be started only when none is pending.
void TInsMedPrescricao::EstadoBotoes(bool incluindo)
{
    Incluir->setEnabled(!incluindo);
    Confirmar->setEnabled(incluindo);
    Cancelar->setEnabled(incluindo);
}

void TInsMedPrescricao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing starts a new line at once, without a click on Incluir. The work is guarded
    // because an exception must not escape from a Qt event handler.
    ui::guarded([this] {
        prescricao_.NotaMed2->append();
        EstadoBotoes(true);
        w_Item->setFocus();
    });
}

void TInsMedPrescricao::IncluirClick()
{
    // A line still being inserted or edited is left as it is; a new one starts only from the
    // browsing state.
    if (prescricao_.NotaMed2->state() != db::State::Browse)
        return;
    prescricao_.NotaMed2->append();
    EstadoBotoes(true);
    w_Item->setFocus();
}

void TInsMedPrescricao::ConfirmarClick()
{
    db::DataSet& n2 = *prescricao_.NotaMed2;
    // If post() throws, the buttons are not switched, so the line stays pending with Confirmar and
    // Cancelar still available. After a successful post the dialog remains open for the next item.
    if (n2.state() == db::State::Insert || n2.state() == db::State::Edit)
        n2.post();
    EstadoBotoes(false);
}

void TInsMedPrescricao::CancelarClick()
{
    EstadoBotoes(false);
    Confirmar->setEnabled(false);
    db::DataSet& n2 = *prescricao_.NotaMed2;
    // Only the pending line is discarded. Items confirmed earlier in the same showing were already
    // posted and remain.
    if (n2.state() == db::State::Insert || n2.state() == db::State::Edit)
        n2.cancel();
    reject();
}

void TInsMedPrescricao::BuscaKit(bool reconstroiVias)
{
    // The lookup is the prescription window's own and runs first, because the item box is tested
    // and the routes are rebuilt from what it leaves behind.
    prescricao_.BuscaKit();
    if (reconstroiVias && !w_Item->text().trimmed().isEmpty())
        MontaVias();
}

void TInsMedPrescricao::MontaVias()
{
    // The code comes from the line, not from the box. A null code skips the query and gives an
    // empty map, which empties the route list.
    const QVariant kit = prescricao_.NotaMed2->field(QStringLiteral("A_KITS")).value();
    const QVariantMap linha =
        kit.isNull() ? QVariantMap()
                     : agenda::Linha(prescricao_.dados(), QStringLiteral("SELECT * FROM PACOTE1 WHERE PACOTE = :P"),
                                     {{QStringLiteral("P"), kit}});
    Via->setItems(ViasDoKit(linha));
}

bool TInsMedPrescricao::ItemNaoPadronizado() const
{
    // What "Item" shows: the code reaches the line when the box is left.
    db::DataSet& n2 = *prescricao_.NotaMed2;
    // Requires a line open for insertion or edition, so "0" shown on a posted line does not free
    // the description. The match is on the text: "00" is not item 0.
    return n2.active() && (n2.state() == db::State::Insert || n2.state() == db::State::Edit) &&
           w_Item->text().trimmed() == QLatin1String("0");
}

bool TInsMedPrescricao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Item 0 is the drug out of the standard list: its name is typed, not looked up.
        const bool naoPadronizado = watched == w_Descricao && ItemNaoPadronizado();
        // Set before the key goes on to the box, so for item 0 the very first character typed is
        // already accepted. For any other item the box is locked again.
        if (watched == w_Descricao)
            w_Descricao->setReadOnly(!naoPadronizado);
        // F1 in the item box opens the lookup. In the description of a standard item any key but
        // Tab does so, while Tab passes through to move the focus.
        if ((watched == w_Item && tecla == Qt::Key_F1) ||
            (watched == w_Descricao && tecla != Qt::Key_Tab && !naoPadronizado)) {
            ui::guarded([this] { BuscaKit(false); });
            // The key is consumed, so it does not also reach the box after the lookup closes.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
