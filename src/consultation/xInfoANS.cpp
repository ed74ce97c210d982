/*
 * Shows four radio groups bound to the current attendance and copies their choices into its row
 * when the dialog is dismissed. One shared instance is built by the first Instancia call and
 * reused until Destroi or its owner deletes it. Accepting and rejecting both pass through done,
 * which runs FormClose before the base class closes the window. The values are set on CPS1 but not
 * posted here, so that is left to the caller.
 */
#include "consultation/xInfoANS.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {
// Becomes null when the dialog is deleted, also by its parent, so the next Instancia call builds a
// new one.
QPointer<TInfoANS> instancia;
}  // namespace WS_UNIDADE
}  // namespace

TInfoANS::TInfoANS(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("InfoANS"));
    setWindowTitle(QStringLiteral("Informações da ANS"));
    auto* layout = new QVBoxLayout(this);
    // itens and valores run in parallel: the caption at index i stands for the stored value at
    // index i, and FormClose relies on that.
    auto grupo = [&](const char* nome, const QString& titulo, int colunas, const char* campo, const QStringList& itens,
                     const QStringList& valores) {
        auto* g = new ui::DBRadioGroup(titulo, this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setItems(itens, valores);
        g->setColumns(colunas);
        g->bind(dados_.xCPS1, QString::fromLatin1(campo));
        layout->addWidget(g);
        return g;
    };
    DBRadioGroup1 = grupo("DBRadioGroup1", QStringLiteral(" Tipo de Doença "), 2, "TIPODOENCA",
                          {QStringLiteral("&A - Aguda"), QStringLiteral("&C - Crônica")}, {"A", "C"});
    DBRadioGroup2 = grupo("DBRadioGroup2", QStringLiteral("Indicação de Acidente "), 3, "INDICAACIDENTE",
                          {QStringLiteral("&0-de Trabalho"), QStringLiteral("&1-de Trânsito"), QStringLiteral("&2-Outros")},
                          {"0", "1", "2"});
    QStringList tempos, legendas;
    // Only single digits get a mnemonic, since & marks one character: 3 gives caption "&3" and
    // value "3", while 30 below is plain in both.
    for (int i = 0; i <= 9; ++i) {
        tempos << QString::number(i);
        legendas << QStringLiteral("&%1").arg(i);
    }
    for (int t : {10, 15, 20, 30, 60, 90, 120, 150, 180, 210}) {
        tempos << QString::number(t);
        legendas << QString::number(t);
    }
    DBRadioGroup3 = grupo("DBRadioGroup3", QStringLiteral(" Tempo de Doença "), 6, "TEMPODOENCA", legendas, tempos);
    DBRadioGroup4 = grupo("DBRadioGroup4", QStringLiteral("Unidade de Tempo da Doença"), 3, "TEMPODOENCAUND",
                          {QStringLiteral("&D-Dias"), QStringLiteral("&M-Meses"), QStringLiteral("&A-Anos")},
                          {"D", "M", "A"});
    BitBtn1 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // A click moves on to the next group, so four clicks fill the four fields in order.
    const std::pair<ui::DBRadioGroup*, ui::DBRadioGroup*> seguintes[] = {
        {DBRadioGroup1, DBRadioGroup2}, {DBRadioGroup2, DBRadioGroup3}, {DBRadioGroup3, DBRadioGroup4}};
    // Qt does not emit clicked from setChecked, so checking a button in code that way does not
    // move the focus.
    for (auto [de, para] : seguintes)
        for (int i = 0; i < de->items().size(); ++i)
            connect(de->button(i), &QAbstractButton::clicked, para, [para] { para->setFocus(); });
}

// dados and dono matter only to the call that creates the dialog; later calls return the existing
// one.
TInfoANS& TInfoANS::Instancia(TDados& dados, QWidget* dono)
{
    auto& i = WS_UNIDADE::instancia;
    if (!i)
        i = new TInfoANS(dados, dono);
    return *i;
}

void TInfoANS::Destroi()
{
    delete WS_UNIDADE::instancia.data();
}

void TInfoANS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TInfoANS::FormActivate()
{
    DBRadioGroup1->setFocus();
}

void TInfoANS::done(int r)
{
    ui::guarded([this] { FormClose(); });
    QDialog::done(r);
}

void TInfoANS::FormClose()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // A row that is only being browsed is left untouched; fields are written just while it is
    // being edited or inserted.
    if (cps1.state() != db::State::Edit && cps1.state() != db::State::Insert)
        return;
    const std::pair<ui::DBRadioGroup*, const char*> grupos[] = {{DBRadioGroup1, "TIPODOENCA"},
                                                                 {DBRadioGroup2, "INDICAACIDENTE"},
                                                                 {DBRadioGroup3, "TEMPODOENCA"},
                                                                 {DBRadioGroup4, "TEMPODOENCAUND"}};
    for (auto [g, campo] : grupos) {
        const int i = g->itemIndex();
        if (i < 0)
            continue;
        db::Field& f = cps1.field(QString::fromLatin1(campo));
        const QString v = g->values().value(i);
        // The duration goes in as a number, the other columns as text: choice "30" becomes integer
        // 30, and an empty value becomes null, not 0.
        if (g == DBRadioGroup3)
            f.setValue(v.isEmpty() ? QVariant() : QVariant(v.toInt()));
        else
            f.setValue(v);
    }
}

// A column holding only blanks counts as missing, while "0" in INDICAACIDENTE counts as filled.
bool CamposANSCompletos(db::DataSet& cps1)
{
    for (const char* c : CamposANS)
        if (cps1.field(QString::fromLatin1(c)).asString().trimmed().isEmpty())
            return false;
    return true;
}
