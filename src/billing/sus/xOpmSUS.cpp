/*
 * Binds the edits of the dialog to the current account item and posts that item on confirmation.
 * The edits work through xCPS2 directly on the row of Dados.CPS2, so the dialog keeps no copy of
 * the values and has nothing to load or save by itself. The click handler runs inside ui::guarded
 * and ends the dialog as accepted.
 */
#include "billing/sus/xOpmSUS.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "billing/sus/xEscolheProcedimentoSUS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"

TOpmSUS::TOpmSUS(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("OpmSUS"));
    setWindowTitle(QStringLiteral("Órtese, Prótese, Material"));
    xCPS2 = new db::DataSource(dados.CPS2, this);
    xCPS2->setObjectName(QStringLiteral("xCPS2"));
    xCPS2->autoEdit = false;

    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Informações do OPM"), this);
    titulo->setAlignment(Qt::AlignCenter);
    l->addWidget(titulo);
    auto* campos = new QFormLayout;
    auto edita = [this, campos](const char* nome, const char* rotulo, const char* coluna, int largura) {
        auto* e = new ui::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->bind(xCPS2, QString::fromLatin1(coluna));
        e->setMaxLength(largura);
        campos->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    edANVISA = edita("edANVISA", "Registro ANVISA", "ANVISA", 30);
    // The serial number is stored in PRESENHA and the lot in TERMINAL; leListas of the AIH draft
    // reads the same columns, so both sides must change together.
    edSerie = edita("edSerie", "Número de Série", "PRESENHA", 20);
    edLote = edita("edLote", "Lote", "TERMINAL", 8);
    edNota = edita("edNota", "Número da Nota Fiscal", "SUSNOTA", 12);
    edCNPJFornecedor = edita("edCNPJFornecedor", "CNPJ do Fornecedor", "SUSCNPJ", 14);
    edCNPJFabricante = edita("edCNPJFabricante", "CNPJ do Fabricante", "SUSCNPJ_FABRICANTE", 14);
    l->addLayout(campos);
    std::tie(BitBtn1, BitBtn2) = BotoesConfirmaCancela(*this, *l, QStringLiteral("OK"), QStringLiteral("Cancela"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
}

void TOpmSUS::BitBtn1Click()
{
    db::DataSet& item = *dados_.CPS2;
    // A row that is not in edit or insert has nothing to post, so OK just closes. An exception
    // from post() skips accept() and the dialog stays open.
    if (item.state() == db::State::Edit || item.state() == db::State::Insert)
        item.post();
    accept();
}
