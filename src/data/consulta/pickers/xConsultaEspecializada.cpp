/*
 * Builds the common window of the pickers and turns typing into searches. A change in the box
 * restarts the pause in Busca; Timer1 asks Busca at each tick whether to search and then calls the
 * picker's Pesquisa. Keys of the box and the grid pass through eventFilter first, which offers
 * them to teclaBusca and teclaGrade. The OK and close buttons, Esc in the box and the window's own
 * close all end in done, which stops the timer before the picker's aoFechar runs.
 */
#include "data/consulta/pickers/xConsultaEspecializada.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/xCaixaAlta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

TConsultaEspecializada::TConsultaEspecializada(QWidget* parent, ui::DBGrid* grade, int intervalo) : QDialog(parent)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);

    auto* raiz = new QVBoxLayout(this);
    PanelTopo = new QFrame(this);
    PanelTopo->setObjectName(QStringLiteral("PanelTopo"));
    linhaTopo = new QHBoxLayout(PanelTopo);
    LabelProcurar = new QLabel(QStringLiteral("Procurar por"), PanelTopo);
    LabelProcurar->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(LabelProcurar);
    w_Busca = new QLineEdit(PanelTopo);
    w_Busca->setObjectName(QStringLiteral("w_Busca"));
    linhaTopo->addWidget(w_Busca, 1);
    raiz->addWidget(PanelTopo);

    DataSource = new db::DataSource(nullptr, this);
    // A picker builds its grid without a parent; setParent below makes the dialog its owner.
    DBGrid1 = grade ? grade : new ui::DBGrid(this);
    DBGrid1->setParent(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource);
    DBGrid1->allowAppend = false;
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setEditingEnabled(false);
    corpo = new QVBoxLayout;
    corpo->addWidget(DBGrid1, 1);
    raiz->addLayout(corpo, 1);

    rodape = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Fim"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter belongs to the search box (it hastens the search); only a click chooses.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    rodape->addStretch(1);
    rodape->addWidget(BitBtn1);
    rodape->addWidget(BitBtn2);
    raiz->addLayout(rodape);

    // Created but not started: showEvent starts it and done stops it, so a closed picker does not
    // search.
    Timer1 = new QTimer(this);
    Timer1->setInterval(intervalo);
    ui::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // textChanged also fires for setText, so a name written into the box by code leads to a search
    // just as typing does.
    ui::connect(w_Busca, &QLineEdit::textChanged, this, [this] { Busca.Alterou(); });
    // Read through a lambda at typing time, because the derived constructor sets CaixaAlta after
    // this one has finished.
    MaiusculasAoDigitar(w_Busca, [this] { return CaixaAlta; });
    DBGrid1->onDblClick = [this](ui::DBGrid&) { BitBtn1Click(); };
    w_Busca->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    if (Dados) {
        PanelTopo->setStyleSheet(QStringLiteral("QFrame#PanelTopo { background: %1; }").arg(Dados->CorTitulo.name()));
        DBGrid1->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; }").arg(Dados->CorDBGridTit.name()));
    }
}

TConsultaEspecializada::~TConsultaEspecializada() = default;

void TConsultaEspecializada::Timer1Timer()
{
    if (Busca.Tique(w_Busca->text()))
        Pesquisa();
}

void TConsultaEspecializada::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window; the
    // search and the list must then stay as they are.
    if (event->spontaneous())
        return;
    Timer1->start();
    Busca.Reinicia();
    w_Busca->setFocus();
    // Comes after the reset of Busca, so a text the picker writes here can start a pause of its
    // own.
    ui::guarded([this] { FormActivate(); });
}

void TConsultaEspecializada::done(int result)
{
    Timer1->stop();
    QDialog::done(result);
    // Runs before the caller reads the chosen row, so a picker's aoFechar must leave its list and
    // current row alone.
    aoFechar();
}

void TConsultaEspecializada::closeEvent(QCloseEvent* event)
{
    // QDialog's own handling would reject with result 0; ignoring the event and calling done gives
    // 2, the same as the close button.
    event->ignore();
    done(2);
}

void TConsultaEspecializada::keyPressEvent(QKeyEvent* event)
{
    // Esc closes from the search box only (when the picker lets it).
    if (event->key() == Qt::Key_Escape) {
        // Passed on, the key would make QDialog reject the dialog from any control.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TConsultaEspecializada::teclaBusca(QKeyEvent*)
{
    return false;
}

bool TConsultaEspecializada::teclaGrade(QKeyEvent*)
{
    return false;
}

bool TConsultaEspecializada::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* tecla = static_cast<QKeyEvent*>(event);
    bool consumida = false;
    if (watched == w_Busca) {
        ui::guarded([&] {
            switch (tecla->key()) {
            case Qt::Key_Escape:
                // Consumed even when EscFecha is false; otherwise the key would go on to the line
                // edit.
                consumida = true;
                if (EscFecha)
                    done(2);
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                consumida = true;
                Busca.Antecipa();
                return;
            default:
                // The picker's own keys come before the pause, so a key it consumes does not
                // restart it. Backspace and Delete carry no printable text; their edits reach
                // Busca through textChanged.
                if (teclaBusca(tecla)) {
                    consumida = true;
                    return;
                }
                // A typed character restarts the pause; moving the caret does not.
                if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint())
                    Busca.Alterou();
            }
        });
    } else if (watched == DBGrid1) {
        ui::guarded([&] { consumida = teclaGrade(tecla); });
    }
    return consumida || QDialog::eventFilter(watched, event);
}

void TConsultaEspecializada::textoInicial(const QString& texto)
{
    if (texto.isEmpty()) {
        w_Busca->clear();
        return;
    }
    w_Busca->setText(texto);
    // Posted, not sent, so it is handled after the current event. It passes through eventFilter
    // too, but has no printable text and restarts no pause.
    QCoreApplication::postEvent(w_Busca, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
    QCoreApplication::postEvent(w_Busca, new QKeyEvent(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier));
}

void TConsultaEspecializada::escreveBusca(const QString& texto)
{
    w_Busca->setText(texto);
}

void TConsultaEspecializada::linhaSegueBusca(db::DataSet& lista, bool parcial)
{
    if (!parcial && lista.active() && !lista.isEmpty())
        escreveBusca(lista.field(QStringLiteral("A_NOME")).asString());
}

bool TConsultaEspecializada::pedeNomeAnterior(const QKeyEvent& event, db::DataSet& lista, bool parcial)
{
    // Up on row 3 of a list that is not partial gives false and the grid moves as usual; on row 1,
    // or on an empty open list, it gives true.
    return event.key() == Qt::Key_Up && lista.active() && (parcial || lista.recNo() <= 1);
}

void TConsultaEspecializada::escreveNomeAnterior(db::DataSet& anterior)
{
    anterior.open();
    if (!anterior.isEmpty())
        escreveBusca(anterior.field(QStringLiteral("A_NOME")).asString());
    anterior.close();
}

void TConsultaEspecializada::trocaLista(db::DataSet& lista, const QStringList& linhas, const QVariantMap& parametros)
{
    // Lives until the function returns, so repainting resumes even when opening the list throws.
    const RepinturaSuspensa repintura(DBGrid1);
    lista.close();
    // The statement goes in before the parameters, whose names must be the ones used in these
    // lines.
    lista.sql().setLines(linhas);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        lista.param(it.key()).setValue(it.value());
    lista.open();
}
