/*
 * Reads the ticked photographs of a document from the images database and decodes them as JPEG
 * into a list with one entry per print box.
 */
#include "consultation/documents/xFotosLaudo.h"

#include "core/xSGBD.h"
#include "platform/db/Statement.h"

namespace impresso {

QString tipoImagensLaudo(int indice)
{
    return QStringLiteral("ImagLaudo") + QString::number(indice);
}

QList<QImage> fotosDoLaudo(int indice, int caixas)
{
    // The list has its full size from the start, so boxes without a row hold a null image, also
    // when there is no images database.
    QList<QImage> fotos(caixas);
    if (!SGBD || !SGBD->Imagens)
        return fotos;
    db::Statement st(*SGBD->Imagens, SGBD->TransImagens);
    st.setSql(QStringLiteral("SELECT IMAGEM FROM IMAGENS WHERE TIPO = :TIPO AND CODIGO = :CODIGO ORDER BY NUMERO"));
    st.param(QStringLiteral("TIPO")).setValue(tipoImagensLaudo(indice));
    st.param(QStringLiteral("CODIGO")).setValue(QStringLiteral("S"));
    st.execute();
    // The box number is tested first, so no row is fetched beyond the last box. It advances on an
    // empty picture too, which keeps later pictures in their own boxes.
    for (int n = 1; n <= caixas && st.next(); ++n) {
        const QByteArray bytes = st.value(0).toByteArray();
        if (!bytes.isEmpty())
            fotos[n - 1] = QImage::fromData(bytes, "JPEG");
    }
    st.close();
    return fotos;
}

}  // namespace impresso
