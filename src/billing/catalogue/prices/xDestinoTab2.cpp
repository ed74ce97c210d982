/*
 * Asks for a code range and an active-only choice, then prints or previews the matching price
 * listing. The caller fills the plan, consultation value and filter before a button is pressed,
 * since Prepara hands them to the listing together with the range. Both output buttons arrive at
 * BitBtn1Click, which selects afresh each time.
 */
#include "billing/catalogue/prices/xDestinoTab2.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "billing/catalogue/xBotoesDestino.h"
#include "billing/catalogue/xDigitosCodigo.h"
#include "billing/catalogue/lists/xListaTAB_CONVENIO.h"

TDestinoTab2::TDestinoTab2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DestinoTab2"));
    setWindowTitle(QStringLiteral("Destino do Relatório"));
    auto* f = new QFormLayout(this);
    w_Inicial = new QLineEdit(QStringLiteral("00000000"), this);
    w_Final = new QLineEdit(QStringLiteral("99999999"), this);
    w_Inicial->setInputMask(QStringLiteral("99.99.999-9;_"));
    w_Final->setInputMask(QStringLiteral("99.99.999-9;_"));
    w_Inicial->setText(QStringLiteral("00000000"));
    w_Final->setText(QStringLiteral("99999999"));
    CheckBox2 = new QCheckBox(QStringLiteral("Somente os Ativo?"), this);
    f->addRow(QStringLiteral("Codigo Inicial"), w_Inicial);
    f->addRow(QStringLiteral("Codigo Final"), w_Final);
    f->addRow(CheckBox2);
    const BotoesDestino destino = CriaBotoesDestino(this, f, [this](bool impressora) { BitBtn1Click(impressora); });
    BitBtn1 = destino.tela;
    BitBtn2 = destino.impressora;
    BitBtn3 = destino.fechar;
}

TDestinoTab2::~TDestinoTab2() = default;

TListaTAB_CONVENIO* TDestinoTab2::Prepara()
{
    // The listing is created on first use and then reused; the dialog owns it, so the returned
    // pointer must not outlive the dialog.
    if (!lista_)
        lista_ = std::make_unique<TListaTAB_CONVENIO>();
    // An incomplete code covers its whole group: the digits 1010 become 10100000 as the start and
    // 10109999 as the end.
    lista_->Seleciona(xConvenio, w_ValorConsulta, m_Filtro, DigitosDoCodigo(w_Inicial).leftJustified(8, u'0'),
                      DigitosDoCodigo(w_Final).leftJustified(8, u'9'), CheckBox2->isChecked());
    return lista_.get();
}

void TDestinoTab2::BitBtn1Click(bool impressora)
{
    TListaTAB_CONVENIO* l = Prepara();
    if (impressora)
        l->print();
    else
        l->preview();
}
