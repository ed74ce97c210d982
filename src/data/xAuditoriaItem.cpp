#include "data/xAuditoriaItem.h"

#include <QDate>
#include <QStringList>

#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

struct Usuario {
    QString nome, departamento;
};

Usuario LeUsuario(TDados& dados, const QString& codigo)
{
    Usuario u;
    bool numero = false;
    const int chave = codigo.trimmed().toInt(&numero);
    if (!numero)
        return u;
    const TDados::Conexoes& c = dados.conexoes();
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT USUARIOS.A_NOME, DEPTO.NOME FROM USUARIOS "
                             "INNER JOIN DEPTO ON (DEPTO.DEPTO = USUARIOS.DEPTO) WHERE USUARIOS.CODIGO = :CODIGO"));
    st.param(QStringLiteral("CODIGO")).setValue(chave);
    st.execute();
    if (st.next()) {
        u.nome = st.value(0).toString();
        u.departamento = st.value(1).toString();
        st.close();
    }
    return u;
}

void Inclusao(TDados& dados, const AuditoriaItem& i, const QString& rotuloIp, QStringList& linhas)
{
    const Usuario u = LeUsuario(dados, i.usuarioInclusao);
    linhas << QStringLiteral("Responsável pela inclusão: ") + i.usuarioInclusao + QStringLiteral(" - ") + u.nome
           << QStringLiteral("Departamento do Usuário: ") + u.departamento
           << QStringLiteral("Data da inclusão: ") + i.dataInclusao;
    if (!i.ipInclusao.trimmed().isEmpty())
        linhas << rotuloIp + i.ipInclusao;
    if (!i.versaoInclusao.trimmed().isEmpty())
        linhas << QStringLiteral("Versão na inclusao:") + i.versaoInclusao;
}

QString Data(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The exit line of the stock and, through its bar code (characters 2 to 11 are the key of
// the entry line), the entry it came from.
void Rastreabilidade(TDados& dados, int saida, QStringList& linhas)
{
    const TDados::Conexoes& c = dados.conexoes();
    if (!c.Almoxa)
        return;
    db::Statement st(*c.Almoxa, c.TransAlmoxa);
    st.setSql(QStringLiteral("SELECT CODSAIDA, MOVSTOK, CODIGOBARRA FROM SAIDA2 WHERE SEQUENCIA = :SEQUENCIA"));
    st.param(QStringLiteral("SEQUENCIA")).setValue(saida);
    st.execute();
    if (!st.next())
        return;
    const QString codsaida = st.value(0).toString();
    const QString movstok = st.value(1).toString();
    const QString barra = st.value(2).toString().trimmed();
    st.close();
    bool numero = false;
    const int entrada = barra.mid(1, 10).trimmed().toInt(&numero);
    if (!barra.isEmpty() && numero) {
        db::Statement e(*c.Almoxa, c.TransAlmoxa);
        e.setSql(QStringLiteral("SELECT ENTRA1.NUMERO, ENTRA1.DATA, ENTRA1.NOTAFISCAL, CADASTRO.CGC, CADASTRO.NOME, "
                                "ENTRA2.LOTE, ENTRA2.VALIDADE FROM ENTRA2 "
                                "INNER JOIN ENTRA1 ON (ENTRA1.NUMERO = ENTRA2.ENTRADA) "
                                "LEFT JOIN CADASTRO ON (CADASTRO.FORNECEDOR = ENTRA1.FORNECEDOR) "
                                "WHERE ENTRA2.INDICE = :INDICE"));
        e.param(QStringLiteral("INDICE")).setValue(entrada);
        e.execute();
        if (e.next()) {
            linhas << QString() << QStringLiteral(" * * *RASTREABILIDADE * * * ")
                   << QStringLiteral("Entrada:") + e.value(0).toString() + QStringLiteral(", Data:") + Data(e.value(1))
                          + QStringLiteral(", NF:") + e.value(2).toString()
                   << e.value(3).toString() + QStringLiteral(" - ") + e.value(4).toString()
                   << QStringLiteral("Lote:") + e.value(5).toString()
                   << QStringLiteral("Validade:") + Data(e.value(6));
            e.close();
        }
    }
    linhas << QStringLiteral("Codigo da Saida do Estoque:") + codsaida << QStringLiteral("Realizado pelo Estoque:") + movstok;
}

}  // namespace WS_UNIDADE
}  // namespace

QString TextoAuditoriaItem(TDados& dados, const AuditoriaItem& i)
{
    namespace x = WS_UNIDADE;
    const bool alterado = !i.usuarioAlteracao.trimmed().isEmpty();
    if (!alterado && i.usuarioInclusao.trimmed() == QLatin1String("0"))
        return QStringLiteral("Nenhuma Informação Disponível sobre autoria da informação");
    QStringList linhas;
    if (alterado) {
        x::Inclusao(dados, i, QStringLiteral("Ip da máquina de inclusao:"), linhas);
        const x::Usuario u = x::LeUsuario(dados, i.usuarioAlteracao);
        linhas << QString()
               << QStringLiteral("Responsável pela ultima alteração: ") + i.usuarioAlteracao + QStringLiteral(" - ") + u.nome
               << QStringLiteral("Departamento do Usuário: ") + u.departamento
               << QStringLiteral("Data da alteração: ") + i.dataAlteracao;
        if (!i.ipAlteracao.trimmed().isEmpty())
            linhas << QStringLiteral("Ip da máquina da alteração:") + i.ipAlteracao;
        if (!i.versaoAlteracao.trimmed().isEmpty())
            linhas << QStringLiteral("Versão na alteração:") + i.versaoAlteracao;
    } else {
        x::Inclusao(dados, i, QStringLiteral("Ip da máquina da inclusao:"), linhas);
    }
    if (i.saida > 0)
        x::Rastreabilidade(dados, i.saida, linhas);
    return linhas.join(u'\r');
}

void MostraAuditoriaItem(TDados& dados, const AuditoriaItem& item)
{
    ui::Dialogs::information(TextoAuditoriaItem(dados, item));
}
