#include "billing/catalogue/prices/xDestinoTab2.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "billing/catalogue/xDigitosCodigo.h"
#include "billing/catalogue/lists/xListaTAB_CONVENIO.h"
#include "platform/ui/ExceptionGuard.h"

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
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Tela"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Impressora"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        botoes->addWidget(b);
    f->addRow(botoes);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(false); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

TDestinoTab2::~TDestinoTab2() = default;

TListaTAB_CONVENIO* TDestinoTab2::Prepara()
{
    if (!lista_)
        lista_ = std::make_unique<TListaTAB_CONVENIO>();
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
