/*
 * Gives a button the icon found in the figuras folder beside the executable; a null button or an
 * absent file changes nothing.
 */
#include "consultation/documents/xFiguraBotao.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>

void FiguraDoBotao(QAbstractButton* botao, const QString& arquivo)
{
    const QString caminho = QCoreApplication::applicationDirPath() + QStringLiteral("/figuras/") + arquivo;
    if (botao && QFileInfo::exists(caminho))
        botao->setIcon(QIcon(caminho));
}
