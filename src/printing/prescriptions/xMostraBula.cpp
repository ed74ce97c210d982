/*
 * Shows, read only, the leaflet and main data of the stock product behind a prescription line.
 * Pacote turns a kit number into one product code on the Fatura connection, and Produtos reads
 * that product with its group on the Almoxa connection. The widgets are bound to the single source
 * xProdutos, so they follow whatever Produtos holds. DefineKit has to come before the dialog is
 * shown, because showing it runs Carrega, which does both reads.
 */
#include "printing/prescriptions/xMostraBula.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"

TMostraBula::TMostraBula(TDados& dados, QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("MostraBula"));
    setWindowTitle(QStringLiteral("Mostra Bula de Medicação"));
    const TDados::Conexoes& c = dados.conexoes();
    Pacote = new db::DataSet(c.Fatura, c.TransFatura, this);
    Pacote->sql().setLines({QStringLiteral("SELECT FIRST 1 CODIGO FROM PACOTE2 WHERE PACOTE = :PACOTE")});
    Pacote->param(QStringLiteral("PACOTE")).setValue(0);
    Produtos = new db::DataSet(c.Almoxa, c.TransAlmoxa, this);
    Produtos->sql().setLines({QStringLiteral("SELECT P.NUMERO, P.A_NOME, P.MARCA, P.OBSERVACAO, P.CONTROLADO, "
                                             "G.A_NOME AS NOMEGRUPO"),
                              QStringLiteral("FROM PRODUTOS P INNER JOIN GRUPO1 G ON (G.A_GRUPO = P.GRUPO)"),
                              QStringLiteral("WHERE P.NUMERO = :NUMERO")});
    // In SQL a comparison with NULL matches no row, so Produtos is empty until a kit gives it a
    // product.
    Produtos->param(QStringLiteral("NUMERO")).setValue(QVariant());
    xProdutos = new db::DataSource(Produtos, this);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QFormLayout;
    const auto campo = [this, topo](const char* rotulo, const char* coluna, const char* nome) {
        auto* e = new ui::DBEdit(xProdutos, QString::fromLatin1(coluna), this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataReadOnly(true);
        topo->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    w_Nome = campo("Nome", "A_NOME", "w_Nome");
    w_Marca = campo("Marca", "MARCA", "w_Marca");
    w_Codigo = campo("Codigo", "NUMERO", "w_Codigo");
    w_Grupo = campo("Grupo", "NOMEGRUPO", "w_Grupo");
    l->addLayout(topo);
    Controlada = new ui::DBRadioGroup(QStringLiteral("Med. Controlada?"), this);
    Controlada->setObjectName(QStringLiteral("Controlada"));
    Controlada->setItems({QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")});
    Controlada->setColumns(2);
    Controlada->bind(xProdutos, QStringLiteral("CONTROLADO"));
    Controlada->setDataReadOnly(true);
    l->addWidget(Controlada);
    l->addWidget(new QLabel(QStringLiteral("  Bula"), this));
    Bula = new ui::DBRichEdit(xProdutos, QStringLiteral("OBSERVACAO"), this);
    Bula->setObjectName(QStringLiteral("Bula"));
    Bula->setDataReadOnly(true);
    Bula->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(Bula, 1);
}

// Sets the parameter and reads nothing; Produtos stays as it was, so the fields change at the next
// Carrega.
void TMostraBula::DefineKit(int pacote)
{
    Pacote->close();
    Pacote->param(QStringLiteral("PACOTE")).setValue(pacote);
}

void TMostraBula::Carrega()
{
    Pacote->close();
    Pacote->open();
    Produtos->close();
    // A kit without products passes NULL, which empties the fields instead of leaving the former
    // drug's leaflet on screen.
    Produtos->param(QStringLiteral("NUMERO"))
        .setValue(Pacote->isEmpty() ? QVariant() : Pacote->field(QStringLiteral("CODIGO")).value());
    if (Produtos->database())
        Produtos->open();
}

// Reading here, not in the constructor, lets one dialog serve many lines: each showing reads the
// kit set last.
void TMostraBula::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guarded([this] { Carrega(); });
}
