/*
 * Edits the billing month and the OPME supply data of the current CPS2 item on two tabs. The
 * fields are bound straight to the shared dataset, so the dialog holds no copy of the values:
 * saving posts the record and leaving by any other route cancels its edit. The caller places CPS2
 * on the wanted item first and may choose the opening tab with MostraPagina.
 */
#include "billing/sus/xCPSMotivoAIH.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"

TCPSMotivoAIH::TCPSMotivoAIH(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("CPSMotivoAIH"));
    setWindowTitle(QStringLiteral("Informações Adicionais"));
    xCPS2 = new db::DataSource(dados.CPS2, this);
    xCPS2->setObjectName(QStringLiteral("xCPS2"));

    auto* l = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(PageControl1);
    auto pagina = [this](const char* nome, const QString& titulo) {
        auto* p = new QWidget(PageControl1);
        p->setObjectName(QString::fromLatin1(nome));
        // The form layout is required: edita casts the page's layout to QFormLayout without
        // checking it.
        p->setLayout(new QFormLayout);
        PageControl1->addTab(p, titulo);
        return p;
    };
    TabSheetCompetencia = pagina("TabSheetCompetencia", QStringLiteral("Competência"));
    TabSheetDadosOPME = pagina("TabSheetDadosOPME", QStringLiteral("Dados do OPME"));
    auto edita = [this](QWidget* p, const char* nome, const QString& rotulo, const char* coluna, int largura) {
        auto* e = new ui::DBEdit(p);
        e->setObjectName(QString::fromLatin1(nome));
        e->bind(xCPS2, QString::fromLatin1(coluna));
        e->setMaxLength(largura);
        static_cast<QFormLayout*>(p->layout())->addRow(rotulo, e);
        return e;
    };
    w_Competencia = edita(TabSheetCompetencia, "w_Competencia", QStringLiteral("Competência"), "AIH_APRES", 6);
    w_CNPJFornecedor = edita(TabSheetDadosOPME, "w_CNPJFornecedor", QStringLiteral("CNPJ do fornecedor"), "SUSCNPJ", 14);
    w_NotaFiscal = edita(TabSheetDadosOPME, "w_NotaFiscal", QStringLiteral("N da nota fiscal"), "SUSNOTA", 12);
    // Several captions differ from their columns: the series is kept in PRESENHA and the lot in
    // TERMINAL. Look for the data under the column names.
    w_Serie = edita(TabSheetDadosOPME, "w_Serie", QStringLiteral("Série"), "PRESENHA", 20);
    w_Lote = edita(TabSheetDadosOPME, "w_Lote", QStringLiteral("Lote"), "TERMINAL", 8);
    w_CNPJFabricante = edita(TabSheetDadosOPME, "w_CNPJFabricante", QStringLiteral("CNPJ do fabricante"),
                             "SUSCNPJ_FABRICANTE", 14);
    w_RegistroAnvisa = edita(TabSheetDadosOPME, "w_RegistroAnvisa", QStringLiteral("Nº do registro anvisa"), "ANVISA", 30);

    auto* botoes = new QHBoxLayout;
    l->addLayout(botoes);
    BitBtn1 = new QPushButton(QStringLiteral("&Gravar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

// Chooses only the tab in front; the user can still switch to the other one.
void TCPSMotivoAIH::MostraPagina(bool opme)
{
    PageControl1->setCurrentWidget(opme ? TabSheetDadosOPME : TabSheetCompetencia);
}

void TCPSMotivoAIH::BitBtn1Click()
{
    db::DataSet& itens = *dados_.CPS2;
    // Comes before the state test, so that text still held in a control can reach the record about
    // to be posted.
    ui::DataControl::updateRecords(itens);
    // If post() throws, accept() is not reached and the dialog stays open with the edit.
    if (itens.state() != db::State::Browse)
        itens.post();
    accept();
}

void TCPSMotivoAIH::BitBtn2Click()
{
    reject();
}

// Qt also calls reject() for Esc and for closing the window, so cancelling the edit here rather
// than in the button covers those ways out too.
void TCPSMotivoAIH::reject()
{
    db::DataSet& itens = *dados_.CPS2;
    // The whole record's pending edit is dropped, including changes begun before the dialog
    // opened. In browse state there is nothing to cancel.
    if (itens.state() == db::State::Edit || itens.state() == db::State::Insert)
        itens.cancel();
    QDialog::reject();
}
