/*
 * Lets the user pick plans and a code range and sends them to the comparison listing. The
 * constructor leaves the pickers empty, so FormActivate has to fill them before Prepara reads
 * them. Both output buttons go through BitBtn1Click, which selects the listing again before
 * printing or previewing.
 */
#include "billing/catalogue/prices/xFiltroComparaTab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "billing/catalogue/xBotoesDestino.h"
#include "billing/catalogue/xDigitosCodigo.h"
#include "billing/catalogue/lists/xListaTABAMBCompara.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"

TFiltroComparaTab::TFiltroComparaTab(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltroComparaTab"));
    setWindowTitle(QStringLiteral("Comparativo de Tabelas"));
    auto* f = new QFormLayout(this);
    for (std::size_t i = 0; i < 5; ++i) {
        v_Convenio[i] = new QComboBox(this);
        // Object names count from 1 while the array counts from 0: v_Convenio[0] is "v_Convenio1".
        v_Convenio[i]->setObjectName(QStringLiteral("v_Convenio%1").arg(i + 1));
        f->addRow(QStringLiteral("Convênio %1").arg(i + 1), v_Convenio[i]);
    }
    w_Inicial = new QLineEdit(this);
    w_Final = new QLineEdit(this);
    w_Inicial->setInputMask(QStringLiteral("99.99.999-9;_"));
    w_Final->setInputMask(QStringLiteral("99.99.999-9;_"));
    w_Inicial->setText(QStringLiteral("00000000"));
    w_Final->setText(QStringLiteral("99999999"));
    f->addRow(QStringLiteral("Codigo Inicial"), w_Inicial);
    f->addRow(QStringLiteral("Codigo Final"), w_Final);
    const BotoesDestino destino = CriaBotoesDestino(this, f, [this](bool impressora) { BitBtn1Click(impressora); });
    BitBtn1 = destino.tela;
    BitBtn2 = destino.impressora;
    BitBtn3 = destino.fechar;
}

TFiltroComparaTab::~TFiltroComparaTab() = default;

// Reads the plans once and gives all pickers the same list. Running it again discards the user's
// choices, as each picker returns to the first plan.
void TFiltroComparaTab::FormActivate()
{
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(QStringLiteral("select CONVENIO, A_NOME from CONVENIO order by CONVENIO"));
    s.execute();
    QList<QPair<QString, int>> planos;
    while (s.next())
        planos.append({s.value(1).toString() + QStringLiteral(" - ") + s.value(0).toString(), s.value(0).toInt()});
    for (QComboBox* c : v_Convenio) {
        c->clear();
        // The plan's code travels as item data, so Prepara does not have to take it out of the
        // visible text.
        for (const auto& [nome, codigo] : planos)
            c->addItem(nome, codigo);
        c->setCurrentIndex(planos.isEmpty() ? -1 : 0);
    }
}

TListaTABAMBCompara* TFiltroComparaTab::Prepara()
{
    if (!lista_)
        lista_ = std::make_unique<TListaTABAMBCompara>();
    std::array<int, 5> convenios{};
    // A picker without a selection gives 0, because an invalid QVariant converts to 0.
    for (std::size_t i = 0; i < 5; ++i)
        convenios[i] = v_Convenio[i]->currentData().toInt();
    // Short codes are widened to a range: 20 becomes 20000000 at the start and 20999999 at the
    // end.
    lista_->Seleciona(convenios, DigitosDoCodigo(w_Inicial).leftJustified(8, u'0'),
                      DigitosDoCodigo(w_Final).leftJustified(8, u'9'));
    return lista_.get();
}

void TFiltroComparaTab::BitBtn1Click(bool impressora)
{
    TListaTABAMBCompara* l = Prepara();
    if (impressora) {
        l->print();
        // Printing closes the dialog, while a preview leaves it open for another choice.
        accept();
    } else {
        l->preview();
    }
}

// Enter moves to the next field, where QDialog would press its default button.
void TFiltroComparaTab::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
