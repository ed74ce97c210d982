/*
 * Looks up postal codes by state, city, street and district, in a dialog of its own that is shared
 * through a global pointer. The constructor declares the dataset's fields and the grid's columns
 * once, and each search changes only the conditions of one select. Changes in the street box are
 * noted in Busca, and TempoTimer runs BuscarClick when Busca says a search is due; the Buscar
 * button calls it directly. Opening the dialog loads the combos but runs no search.
 */
#include "registry/xPesquisaCEP.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/xCaixaAlta.h"
#include "core/xRotinasGrade.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/ExceptionGuard.h"
#include "registry/xListasCEP.h"

TPesquisaCEP* PesquisaCEP = nullptr;

// Only the first call uses the parent; the dialog then stays until DestroiPesquisaCEP or its
// parent deletes it.
TPesquisaCEP* CriaPesquisaCEP(QWidget* parent)
{
    if (!PesquisaCEP)
        PesquisaCEP = new TPesquisaCEP(parent);
    return PesquisaCEP;
}

void DestroiPesquisaCEP()
{
    delete PesquisaCEP;
}

TPesquisaCEP::TPesquisaCEP(QWidget* parent) : TPesquisaTemporizada(parent)
{
    setObjectName(QStringLiteral("PesquisaCEP"));
    setWindowTitle(QStringLiteral("Pesquisar . . ."));
    resize(760, 460);

    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("UF"), this), 0, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    filtros->addWidget(ComboBox1, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Cidade"), this), 0, 1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    filtros->addWidget(ComboBox2, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Endereço"), this), 0, 2);
    w_Endereco = new QLineEdit(this);
    w_Endereco->setObjectName(QStringLiteral("w_Endereco"));
    filtros->addWidget(w_Endereco, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Bairro"), this), 0, 3);
    w_Bairro = new QLineEdit(this);
    w_Bairro->setObjectName(QStringLiteral("w_Bairro"));
    filtros->addWidget(w_Bairro, 1, 3);
    Buscar = new QPushButton(QStringLiteral("Buscar"), this);
    Buscar->setAutoDefault(false);
    filtros->addWidget(Buscar, 1, 4);
    filtros->setColumnStretch(2, 2);
    filtros->setColumnStretch(3, 1);
    raiz->addLayout(filtros);
    MaiusculasAoDigitar(w_Endereco);
    MaiusculasAoDigitar(w_Bairro);

    // The connection is taken once, here, so the postal-code database must be available when the
    // dialog is created.
    qPesquisa = new db::DataSet(BancoCEP(), TransacaoCEP(), this);
    qPesquisa->setObjectName(QStringLiteral("qPesquisa"));
    using db::FieldType;
    // Declared before any open, so the fields exist while the dataset is closed. Their names must
    // equal the aliases of the select in BuscarClick; an unquoted alias such as Logradouro is
    // folded to LOGRADOURO by the engine.
    qPesquisaUF = &qPesquisa->addField(QStringLiteral("UF"), FieldType::String, 2);
    qPesquisaLogradouro = &qPesquisa->addField(QStringLiteral("LOGRADOURO"), FieldType::String, 150);
    qPesquisaBairro = &qPesquisa->addField(QStringLiteral("BAIRRO"), FieldType::String, 72);
    qPesquisaCidade = &qPesquisa->addField(QStringLiteral("CIDADE"), FieldType::String, 60);
    qPesquisaCEP = &qPesquisa->addField(QStringLiteral("CEP"), FieldType::String, 16);
    DataSource1 = new db::DataSource(qPesquisa, this);

    DBGrid1 = new ui::DBGrid(DataSource1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->allowAppend = false;
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setEditingEnabled(false);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn(QStringLiteral("UF"), QStringLiteral("UF"), 32);
    DBGrid1->addColumn(QStringLiteral("LOGRADOURO"), QStringLiteral("Logradouro"), 260);
    DBGrid1->addColumn(QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 140);
    DBGrid1->addColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 140);
    DBGrid1->addColumn(QStringLiteral("CEP"), QStringLiteral("CEP"), 94);
    raiz->addWidget(DBGrid1, 1);
    PintaLinhaGrid(*DBGrid1);
    // The title colour comes from Dados, which may be null; the header then keeps its default
    // look.
    if (Dados)
        DBGrid1->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; }").arg(Dados->CorDBGridTit.name()));

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Fechar"), this);
    // QDialog makes push buttons auto-default, and Enter would then press one of them; Buscar has
    // the same setting for the same reason.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    rodape->addWidget(BitBtn1);
    rodape->addWidget(BitBtn2);
    raiz->addLayout(rodape);

    ui::connect(Buscar, &QPushButton::clicked, this, [this] { BuscarClick(); });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { done(3); });
    ui::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    ui::connect(w_Endereco, &QLineEdit::textChanged, this, [this] { Busca.Alterou(); });
    DBGrid1->onDblClick = [this](ui::DBGrid&) { done(1); };
    w_Endereco->installEventFilter(this);
    w_Bairro->installEventFilter(this);
}

TPesquisaCEP::~TPesquisaCEP()
{
    // Resets the pointer when the parent does the deleting too, so CriaPesquisaCEP never returns a
    // destroyed dialog.
    if (PesquisaCEP == this)
        PesquisaCEP = nullptr;
}

void TPesquisaCEP::FormActivate()
{
    Tempo->start();
    Busca.Reinicia();
    CarregaEstadosCEP(*ComboBox1);
    // Must follow the loading of the states, whose current text picks the cities. It does not
    // depend on the combo's signal, which is sent only when the index changes.
    CarregaCidadesCEP(*ComboBox2, ComboBox1->currentText());
}

void TPesquisaCEP::ComboBox1Change()
{
    CarregaCidadesCEP(*ComboBox2, ComboBox1->currentText());
}

void TPesquisaCEP::keyPressEvent(QKeyEvent* event)
{
    // Esc closes from the text boxes (the event filter); Enter never presses a button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted and dropped: QDialog would answer Esc with result 0 and look for a default
        // button on Enter.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TPesquisaCEP::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that teclaNaBusca handles stop here and do not reach the box or keyPressEvent; other
    // keys are edited as usual.
    if ((watched == w_Endereco || watched == w_Bairro) && event->type() == QEvent::KeyPress &&
        teclaNaBusca(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TPesquisaCEP::TempoTimer()
{
    // The two boxes are joined only to tell whether a search is due: "RUA A" and "CENTRO" are
    // passed as "RUA ACENTRO". The search itself reads each box apart.
    if (Busca.Tique(w_Endereco->text() + w_Bairro->text()))
        BuscarClick();
}

void TPesquisaCEP::BuscarClick()
{
    // The state condition is always there, so the WHERE never stays empty. Each optional condition
    // is added together with its value: with a city and a street but no district, three conditions
    // are joined by AND and three values are bound.
    QStringList condicoes{QStringLiteral("UPPER(UFE_SG) = CAST(:UF AS VARCHAR(10))")};
    QVariantMap valores{{QStringLiteral("UF"), TiraAcentos(ComboBox1->currentText()).toUpper()}};
    // A city the user sees chosen restricts the search too.
    const QString cidade = ComboBox2->currentText().trimmed();
    if (!cidade.isEmpty()) {
        condicoes << QStringLiteral("UPPER(LOC_NO) = CAST(:CIDADE AS VARCHAR(200))");
        valores.insert(QStringLiteral("CIDADE"), TiraAcentos(cidade).toUpper());
    }
    // An empty box adds no condition, so rows whose district is null are still listed; any
    // comparison would drop them.
    if (!w_Bairro->text().isEmpty()) {
        // CONTAINING finds the text anywhere and ignores case, so the column needs no UPPER. It
        // has no wildcards: a "%" typed here is looked for as a plain character.
        condicoes << QStringLiteral("BAI_NO CONTAINING CAST(:BAIRRO AS VARCHAR(200))");
        valores.insert(QStringLiteral("BAIRRO"), w_Bairro->text());
    }
    if (!w_Endereco->text().isEmpty()) {
        condicoes << QStringLiteral("LOG_NO CONTAINING CAST(:LOGRADOURO AS VARCHAR(200))");
        valores.insert(QStringLiteral("LOGRADOURO"), w_Endereco->text());
    }
    // Declared before the close so that the grid does not repaint between the old rows and the new
    // ones.
    const RepinturaSuspensa repintura(DBGrid1);
    qPesquisa->close();
    qPesquisa->sql().setLines({QStringLiteral("SELECT UFE_SG AS UF, LOG_NO AS Logradouro, BAI_NO AS Bairro, LOC_NO Cidade, CEP"),
                               QStringLiteral("FROM CEP"), QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "))});
    // Only the values of conditions actually added are in the map, so each key has its parameter
    // in the text set above.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        qPesquisa->param(it.key()).setValue(it.value());
    qPesquisa->open();
    // Also covers the Buscar button, which does not go through Tique; an exception from the open
    // would leave the state as it was.
    Busca.Reinicia();
}
