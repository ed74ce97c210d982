// The stay's prints compared with the renderings kept in data/: the print's date and
// time read as marks, also where a caption comes before them ("Horário: 10:15").
#pragma once

#include <QRegularExpression>

#include "fixtures/RenderizacaoGuardada.h"

namespace admissaotest {

inline void ComparaComImpressoGuardado(const report::Document& doc, const char* arquivo)
{
    const auto semHoras = [](const QString& t) {
        static const QRegularExpression hora(QStringLiteral("\\b\\d\\d:\\d\\d(:\\d\\d)?\\b"));
        return support::SemDatasEHoras(t).replace(hora, QStringLiteral("<hora>"));
    };
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(doc, semHoras),
                                            QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(arquivo));
}

}  // namespace admissaotest
