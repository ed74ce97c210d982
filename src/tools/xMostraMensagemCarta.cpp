/*
 * Shows the logged-in user's received messages in a modal board and lets the user mark them as
 * read. One dataset feeds the grid, the body and the subject line, and FormActivate is the one
 * place that opens it: at the start, when the filter is switched and after each saved mark. A mark
 * travels from the grid's check column through the post to a commit and a new query. Attachments
 * are loaded only when their page is opened.
 */
#include "tools/xMostraMensagemCarta.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TMostraMensagemCarta::TMostraMensagemCarta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MostraMensagemCarta"));
    setWindowTitle(QStringLiteral("Mostra Mensagens Recebidas"));
    // Without a frame there is no title bar to close the window by, hence the closing button at
    // the bottom.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    const auto& c = Dados->conexoes();
    Recebidas = new db::DataSet(c.Fatura, c.TransFatura, this);
    Recebidas->setObjectName(QStringLiteral("Recebidas"));
    // The empty fourth line, index 3, is a place kept for the filter: FormActivate replaces it by
    // number, so a line added above it would shift the filter to the wrong place.
    Recebidas->sql().setLines({QStringLiteral("SELECT C.INDICE, C.ASSUNTO, C.DATA1, C.DE, C.PARA, C.LIDA, C.MENSAGEM, "
                                              "U.A_NOME FROM CARTA C"),
                               QStringLiteral("LEFT JOIN USUARIOS U ON (U.CODIGO = C.DE)"),
                               QStringLiteral("WHERE C.PARA = :CODIGO"), QString(),
                               QStringLiteral("ORDER BY C.DATA1 DESC")});
    // The only column it writes is the read flag, by the message's key.
    Recebidas->modifySql().setText(QStringLiteral("UPDATE CARTA SET LIDA = :LIDA WHERE INDICE = :OLD_INDICE"));
    // Runs after a read mark is saved. The row number is taken before the query is reopened,
    // because a marked message leaves the unread list. With five rows, marking row 3 leaves the
    // cursor on row 3, now the next message; marking row 5 gives min(5, 4), the new last row.
    Recebidas->afterPost = [this](db::DataSet& ds) {
        ds.transaction()->commitWork();
        const int linha = ds.recNo();
        FormActivate();
        if (!Recebidas->isEmpty())
            Recebidas->setRecNo(std::min(linha, Recebidas->recordCount()));
    };
    xRecebidas = new db::DataSource(Recebidas, this);

    auto* corpo = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Minhas Mensagens Recebidas")));
    AssuntoAtual = new QLabel;
    AssuntoAtual->setObjectName(QStringLiteral("AssuntoAtual"));
    cab->addWidget(AssuntoAtual, 1);
    SomenteNaoLidas = new QCheckBox(QStringLiteral("Somente as não Lidas"));
    SomenteNaoLidas->setObjectName(QStringLiteral("SomenteNaoLidas"));
    // Set before the signal is connected below, so that building the window does not run the
    // query.
    SomenteNaoLidas->setChecked(true);
    cab->addWidget(SomenteNaoLidas);
    corpo->addLayout(cab);

    Paginas = new QTabWidget;
    auto* mensagem = new QWidget;
    auto* m = new QVBoxLayout(mensagem);
    Grid = new TCheckDBGrid;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(xRecebidas);
    Grid->addColumn(QStringLiteral("A_NOME"), QStringLiteral("De"), 200).readOnly = true;
    Grid->addColumn(QStringLiteral("ASSUNTO"), QStringLiteral("Assunto"), 300).readOnly = true;
    Grid->addColumn(QStringLiteral("DATA1"), QStringLiteral("Data"), 90).readOnly = true;
    // The only column not set read-only, in line with the update statement, which writes just
    // LIDA.
    Grid->addColumn(QStringLiteral("LIDA"), QStringLiteral("Lida"), 50).setCheck(true);
    PintaLinhaGrid(*Grid);
    m->addWidget(Grid, 2);
    m->addWidget(new QLabel(QStringLiteral("Corpo da Mensagem")));
    Corpo = new ui::DBMemo(xRecebidas, QStringLiteral("MENSAGEM"));
    Corpo->setObjectName(QStringLiteral("Corpo"));
    Corpo->setReadOnly(true);
    m->addWidget(Corpo, 1);
    Paginas->addTab(mensagem, QStringLiteral("Mensagem"));
    auto* anexos = new QWidget;
    Paginas->addTab(anexos, QStringLiteral("Anexo(s)"));
    corpo->addWidget(Paginas, 1);
    Fechar = new QPushButton(QStringLiteral("Fechar Quadro de Mensagens"));
    Fechar->setObjectName(QStringLiteral("Fechar"));
    corpo->addWidget(Fechar);

    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(SomenteNaoLidas, &QCheckBox::toggled, this, ui::guard([this](bool) { FormActivate(); }));
    connect(xRecebidas, &db::DataSource::recordChanged, this, [this] {
        AssuntoAtual->setText(Recebidas->active() && !Recebidas->isEmpty()
                                  ? Recebidas->field(QStringLiteral("ASSUNTO")).asString()
                                  : QString());
    });
    // Loads the attachments of the current message when their page is chosen. The viewer is
    // created on the first such visit and then reused; if none could be created, the next visit
    // tries again.
    connect(Paginas, &QTabWidget::currentChanged, this, ui::guard([this, anexos](int) {
                if (Paginas->currentWidget() != anexos || !Recebidas->active() || Recebidas->isEmpty())
                    return;
                if (!Anexos) {
                    Anexos = BancoImagensQuadro::Cria(anexos);
                    if (!Anexos)
                        return;
                    (new QVBoxLayout(anexos))->addWidget(Anexos);
                }
                // Attachments are looked up by a text key: message 42 gives "MSM42".
                Anexos->AbreImagens(QStringLiteral("MSM") + Recebidas->field(QStringLiteral("INDICE")).asString());
            }));
    resize(760, 480);
}

// The board lives on the stack for one showing, so each opening starts again with unread messages
// only. The query is opened before the window appears.
void TMostraMensagemCarta::Mostra(QWidget* dono)
{
    TMostraMensagemCarta quadro(dono);
    quadro.FormActivate();
    ui::Modal::exec(quadro);
}

// Reopens the list with the current filter and user.
void TMostraMensagemCarta::FormActivate()
{
    Recebidas->close();
    // A null flag counts as unread and needs its own test, since in SQL a comparison of null with
    // 'S' is not true.
    Recebidas->sql().setLine(3, SomenteNaoLidas->isChecked() ? QStringLiteral("AND (C.LIDA <> 'S' OR C.LIDA IS NULL)")
                                                             : QString());
    Recebidas->param(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
    Recebidas->open();
    // An empty list disables the grid, so there is no row to tick.
    Grid->setEnabled(!Recebidas->isEmpty());
}

// The mask is a fixed shape, so it is computed again for each new size; otherwise an enlarged
// window would stay cut to its old outline. The corners are rounded with a radius of 35.
void TMostraMensagemCarta::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    QPainterPath contorno;
    contorno.addRoundedRect(rect(), 35, 35);
    setMask(QRegion(contorno.toFillPolygon().toPolygon()));
}
