// Grid and title colours of the installation, from the company record.
#include "data/xDados.h"

#include <QApplication>
#include <QPalette>

#include "data/xCores.h"

// Fills the four colour members from the current Empresas row. An empty column costs only its own
// colour, while an unreadable one discards them all.
void TDados::LeCores()
{
    const QColor padraoGrid = NumeroParaCor(0xECECEC);
    const QColor padraoTitulo = NumeroParaCor(0xF0CAA6);
    const QColor padraoPainel = NumeroParaCor(0x800000);
    // Unlike the other three, this default follows the application's palette.
    const QColor padraoSelecao = QApplication::palette().color(QPalette::Highlight);

    struct Cor {
        const char* coluna;
        QColor* destino;
        QColor padrao;
    };
    const Cor cores[] = {
        {"CORDBGRID", &CorDBGrid, padraoGrid},
        {"CORDBGRIDTIT", &CorDBGridTit, padraoTitulo},
        {"CORTITULO", &CorTitulo, padraoPainel},
        {"CORSELECAO", &CorSelecao, padraoSelecao},
    };
    bool falhou = false;
    for (const Cor& c : cores) {
        // A column that was not declared gives a null pointer and is treated like an empty text.
        const db::Field* campo = Empresas->findField(QString::fromLatin1(c.coluna));
        const QString texto = campo && !Empresas->isEmpty() ? campo->asString().trimmed() : QString();
        if (texto.isEmpty()) {
            *c.destino = c.padrao;
            continue;
        }
        const std::optional<QColor> cor = TextoParaCor(texto);
        if (!cor) {
            // Colours before the bad one are already assigned: if CORTITULO fails, CORDBGRID and
            // CORDBGRIDTIT were set, so the loop below has to reset them too.
            falhou = true;
            break;
        }
        *c.destino = *cor;
    }
    // One text that is no colour sends all four back to their defaults.
    if (falhou) {
        for (const Cor& c : cores)
            *c.destino = c.padrao;
    }
}
