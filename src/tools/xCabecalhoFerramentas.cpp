/*
 * Builds and fills the heading and footer shared by the tools' reports. cria places the controls
 * and has to run before preenche, which writes through those pointers and also leaves the report
 * colour in corRelatorio. RodapeFerramentas stands apart: it adds its labels once and fills the
 * variable ones each time the band is about to print.
 */
#include "tools/xCabecalhoFerramentas.h"
#include "data/xCores.h"

#include <QDateTime>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"

void CabecalhoFerramentas::cria(report::Band& banda)
{
    logo = banda.add<report::Picture>(QRectF(0, 0, 30, 18));
    logo->stretch = true;
    logo->keepRatio = true;
    razao = banda.addLabel({34, 0, 150, 5}, {});
    razao->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    endereco = banda.addLabel({34, 5, 150, 4}, {});
    cidade = banda.addLabel({34, 9, 150, 4}, {});
    cnpj = banda.addLabel({34, 13, 150, 4}, {});
    telefone = banda.addLabel({34, 17, 150, 4}, {});
    email = banda.addLabel({34, 21, 150, 4}, {});
}

void CabecalhoFerramentas::preenche()
{
    const QString empresa = BuscaParametroUsuario(QStringLiteral("empresa")).trimmed();
    bool numero = false;
    // An empty or non-numeric setting leaves numero false; the query then has no WHERE and takes
    // the company with the lowest CODIGO.
    const int codigo = empresa.toInt(&numero);
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT FIRST 1 RAZAOSOCIAL, ENDERECO, CIDADE, CNPJ, TELEFONE, EMAIL, LOGO, CORRELATORIO "
                             "FROM EMPRESAS ") +
              (numero ? QStringLiteral("WHERE CODIGO = :CODIGO ") : QString()) + QStringLiteral("ORDER BY CODIGO"));
    if (numero)
        st.param(QStringLiteral("CODIGO")).setValue(codigo);
    st.execute();
    const bool tem = st.next();
    // With no company row each value is empty, so the captions keep just their prefixes.
    auto valor = [&](int i) { return tem ? st.value(i).toString().trimmed() : QString(); };
    razao->caption = valor(0);
    endereco->caption = QStringLiteral("Endereço: ") + valor(1);
    cidade->caption = QStringLiteral("Cidade..: ") + valor(2);
    cnpj->caption = QStringLiteral("CNPJ: ") + valor(3);
    telefone->caption = QStringLiteral("Telefone: ") + valor(4);
    email->caption = QStringLiteral("E-mail..: ") + valor(5);
    // Cleared first so that a company without a logo doesn't keep the picture of an earlier
    // filling.
    logo->clear();
    if (tem && !st.value(6).isNull())
        logo->loadFromData(st.value(6).toByteArray());
    // The stored colour is a number (0x00BBGGRR); a text that is none leaves the footer plain.
    bool cor = false;
    // Red sits in the lowest byte: 255 is pure red and 16711680 (0xFF0000) pure blue. Empty text
    // fails the conversion and gives an invalid colour.
    const qlonglong n = valor(7).toLongLong(&cor);
    corRelatorio = cor ? NumeroParaCor(n) : QColor();
    // Closed only here because valor still reads columns from the open row above.
    st.close();
}

void RodapeFerramentas(report::Report& relatorio, report::Band& rodape, const QString& rotulo)
{
    auto* hora = rodape.addLabel({0, 0, 40, 4}, {});
    auto* data = rodape.addLabel({40, 0, 40, 4}, {});
    auto* pagina = rodape.addLabel({80, 0, 30, 4}, {});
    auto* usuario = rodape.addLabel({110, 0, 50, 4}, {});
    rodape.addLabel({160, 0, 20, 4}, rotulo);
    rodape.addLabel({180, 0, 20, 4}, QStringLiteral("TREVANO"));
    for (report::Label* l : {hora, data, pagina, usuario})
        l->font = report::font(QStringLiteral("Arial"), 7);
    // The labels are captured as pointers and the report by reference, so both must live as long
    // as the band prints. Filling them here gives each page its own number.
    rodape.beforePrint = [&relatorio, hora, data, pagina, usuario](report::Band&, bool&) {
        const QDateTime agora = QDateTime::currentDateTime();
        hora->caption = QStringLiteral("Horário: ") + agora.toString(QStringLiteral("HH:mm:ss"));
        data->caption = QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy"));
        pagina->caption = QStringLiteral("Página:") + QString::number(relatorio.pageNumber());
        // The name stays blank while the user dataset is missing or closed.
        usuario->caption = Dados->Vendedor && Dados->Vendedor->active()
                               ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed()
                               : QString();
    };
}
