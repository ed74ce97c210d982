/*
 * Builds a fixed-size dialog around the text of a schema check. The constructor lays out the
 * widgets, decides from the text itself whether the file passed, and then adapts the window to the
 * outcome: a failure keeps the report in view with destacaRotulos marking its labels, a pass hides
 * it. The button closes the dialog as rejected or accepted to match, in agreement with valido().
 */
#include "billing/tiss/xValidacaoTISS.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {
namespace WS_UNIDADE {

QLabel* rotulo(QWidget* pai, int topo, bool negrito)
{
    // The parent owns the label and deletes it, as with the other widgets of the dialog.
    auto* label = new QLabel(pai);
    label->setGeometry(25, topo, 375, 20);
    label->setAlignment(Qt::AlignCenter);
    QFont fonte = label->font();
    fonte.setPointSize(14);
    fonte.setBold(negrito);
    label->setFont(fonte);
    return label;
}

void pinta(QLabel* label, const char* cor)
{
    label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(cor)));
}

}  // namespace WS_UNIDADE
}  // namespace

TValidacaoTISS::TValidacaoTISS(QWidget* parent, const QString& versao, const QString& tipo, const QString& resultado)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    using namespace WS_UNIDADE;
    setWindowTitle(QStringLiteral("DEzuvUDU ") + versao + QStringLiteral(" - Resultado da validação"));
    setFixedSize(405, 392);
    Label1 = rotulo(this, 24, true);
    Label2 = rotulo(this, 52, false);
    Label2->setText(tipo);
    pinta(Label2, "navy");
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setGeometry(10, 78, 375, 230);
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setFont(QFont(QStringLiteral("Liberation Mono")));
    // Has to come before destacaRotulos, which formats the text already in this document.
    RichEdit1->setPlainText(resultado);
    Button1 = new QPushButton(this);
    Button1->setGeometry(172, 320, 80, 30);
    // Case and surrounding blanks do not matter, so " OK " passes; any other text, an empty one
    // included, counts as a failure.
    valido_ = resultado.trimmed().toLower() == QLatin1String("ok");
    if (!valido_) {
        destacaRotulos(resultado);
        Button1->setText(QStringLiteral("Fechar"));
        connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
        Label1->setText(QStringLiteral("XML INVÁLIDO"));
        pinta(Label1, "red");
    } else {
        Button1->setText(QStringLiteral("OK"));
        connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
        RichEdit1->hide();
        Label1->setText(QStringLiteral("XML VÁLIDO"));
        pinta(Label1, "green");
        // With the report hidden the window is 100 pixels shorter, so the button moves up from 320
        // to 210 to stay inside it.
        setFixedSize(405, 292);
        Button1->move(172, 210);
    }
    // Done after the final size is set, because rect() depends on it. On a free area of 1920 by
    // 1040 at the origin, the tall window goes to 959 - 202 = 757 and 519 - 195 = 324.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TValidacaoTISS::destacaRotulos(const QString& resultado)
{
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    negrito.setForeground(Qt::black);
    const auto marca = [&](qsizetype inicio, qsizetype tamanho) {
        // indexOf gives -1 for a label that is not in the text, and nothing is marked then.
        if (inicio < 0)
            return;
        QTextCursor cursor(RichEdit1->document());
        cursor.setPosition(int(inicio));
        // The end is held to the text's length: with 4 characters, marking 18 from 0 stops at 4.
        // Indexes of resultado serve as document positions.
        cursor.setPosition(int(qMin(inicio + tamanho, resultado.size())), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(negrito);
    };
    // The lengths are those of the labels with their colon: 18 for "DESCRIÇÃO DO ERRO:", then 13
    // and 16.
    marca(0, 18);
    marca(resultado.indexOf(QStringLiteral("TAG INVALIDA:")), 13);
    marca(resultado.indexOf(QStringLiteral("NÚMERO DA LINHA:")), 16);
}
