/*
 * Builds a window with a title, two tabs and a row of buttons, all in the constructor. The first
 * tab gets a two-column grid of captions and boxes, filled from short lists with one running row
 * counter; the second tab stays empty. Widgets belong to their Qt parents, so nothing is released
 * by hand.
 */
#include "inpatient/nursing/prints/xFicha_evolucaouti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Tficha_evolucaouti::Tficha_evolucaouti(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ficha_evolucaouti"));
    setWindowTitle(QStringLiteral("Evolução Médica UTI"));
    // Closing destroys the window, so it has to be created with new and must not be used through a
    // kept pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Evolução Médica UTI"), this);
    titulo->setObjectName(QStringLiteral("Panel1"));
    titulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(titulo);
    auto* abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("PageControl1"));
    auto* formulario = new QWidget(abas);
    formulario->setObjectName(QStringLiteral("Formulario"));
    abas->addTab(formulario, QStringLiteral("Formulário"));
    auto* historico = new QWidget(abas);
    historico->setObjectName(QStringLiteral("Historio"));
    abas->addTab(historico, QStringLiteral("Histório"));
    raiz->addWidget(abas, 1);

    auto* g = new QGridLayout(formulario);
    const char* edicoes[] = {"FC", "PA", "SPO2", "AVC", "AR", "ABD", "EXT"};
    // Shared by both loops so that their rows follow on: the seven single-line boxes take rows 0
    // to 6, the "Exame Físico" caption row 7, and the seven text boxes rows 8 to 14.
    int linha = 0;
    for (const char* e : edicoes) {
        g->addWidget(new QLabel(QString::fromLatin1(e), formulario), linha, 0);
        g->addWidget(new QLineEdit(formulario), linha, 1);
        ++linha;
    }
    g->addWidget(new QLabel(QStringLiteral("Exame Físico"), formulario), linha++, 0);
    const char* memos[] = {"EVOLUÇÃO", "USO DE DOGRAS VASOATIVAS", "USO DE SEDAÇÃO", "DISTERMIA", "DISGLICEMIAS",
                           "ANTIBIÓTICO", ""};
    for (const char* m : memos) {
        // These captions hold accented letters and are decoded as UTF-8, while the plain ASCII
        // ones above can pass as Latin-1.
        g->addWidget(new QLabel(QString::fromUtf8(m), formulario), linha, 0);
        g->addWidget(new QPlainTextEdit(formulario), linha, 1);
        ++linha;
    }
    auto* barra = new QHBoxLayout;
    for (const char* b : {"Incluir", "Alterar", "Excluir", "Confirmar", "Cancelar", "Imprimir", "COPIAR", "<<", "<", ">", ">>"})
        barra->addWidget(new QPushButton(QString::fromUtf8(b), this));
    barra->addWidget(new QCheckBox(QStringLiteral("Direto p/ Impressora"), this));
    raiz->addLayout(barra);
}
