/*
 * Supplies the texts and codes that prescription prints need: the professional, the council line,
 * the return appointment and the company's lines. The lookups bind their keys and run on the
 * Fatura connection with its shared transaction; the rest reads the current rows of the shared
 * datasets. The code chosen by medicoDoCarimbo or autorDoImpresso is meant for buscaPrescritor,
 * whose parts linhaConselho then joins.
 */
#include "printing/prescriptions/xDadosReceita.h"

#include <QLocale>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace impresso {

// The outer join keeps a professional who has no specialty, with that text empty. An unknown code
// returns the structure with achado false.
Prescritor buscaPrescritor(TDados& dados, int codigo, bool apelido)
{
    Prescritor p;
    const TDados::Conexoes& c = dados.conexoes();
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT M.A_NOME, M.APELIDO, M.TIPOCONSELHO, M.A_CREMEB, M.UFCREMEB, M.TITULO, E.NOME "
                             "FROM MEDICOS M LEFT JOIN ESPECIALIDADE E ON E.CODESP = M.ESPECIAL "
                             "WHERE M.A_MEDICOS = :A_MEDICOS"));
    st.param(QStringLiteral("A_MEDICOS")).setValue(codigo);
    st.execute();
    if (st.next()) {
        p.achado = true;
        // The nickname is taken as it is: when it is blank the full name doesn't replace it.
        p.nome = (apelido ? st.value(1) : st.value(0)).toString();
        p.tipoConselho = st.value(2).toString();
        p.conselho = st.value(3).toString();
        p.ufConselho = st.value(4).toString();
        p.titulo = st.value(5).toString();
        p.especialidade = st.value(6).toString();
        st.close();
    }
    return p;
}

// The plan is that of the current attendance row, and its FROMCONVENIO, not its own code, is
// compared with 23.
bool convenioPedeApelido(TDados& dados)
{
    const TDados::Conexoes& c = dados.conexoes();
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :CONVENIO"));
    st.param(QStringLiteral("CONVENIO")).setValue(dados.CPS1->field(QStringLiteral("CONVENIO")).asInteger());
    return st.scalar().toInt() == 23;
}

QString linhaConselho(const QString& tipo, const QString& sep1, const QString& numero, const QString& sep2,
                      const QString& uf)
{
    // One missing part drops the whole line, so no loose separators are printed; complete parts
    // give, for example, "CRM - 1234 / BA".
    if (tipo.isEmpty() || numero.isEmpty() || uf.isEmpty())
        return {};
    return tipo + sep1 + numero + sep2 + uf;
}

// Finds the earliest appointment with this professional strictly after depois, by date and then
// hour. An invalid date or no appointment gives an empty text.
QString linhaRetorno(TDados& dados, int codigopac, int medico, const QDate& depois)
{
    if (!depois.isValid())
        return {};
    const TDados::Conexoes& c = dados.conexoes();
    db::Statement st(*c.Fatura, c.TransFatura);
    // Compared as dates: the day after the attendance, whatever month or year.
    st.setSql(QStringLiteral("SELECT FIRST 1 DATA, HORA FROM MARCACAO WHERE DATA > :DATA AND CODIGOPAC = :CODIGOPAC "
                             "AND A_MEDICOS = :A_MEDICOS ORDER BY DATA, HORA"));
    st.param(QStringLiteral("DATA")).setValue(depois);
    st.param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    st.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    st.execute();
    if (!st.next())
        return {};
    const QDate dia = st.value(0).toDate();
    const QTime hora = st.value(1).toTime();
    st.close();
    // The locale is fixed so that the weekday prints in Portuguese whatever the machine's
    // settings.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Retorno marcado para ") + br.toString(dia, QStringLiteral("dddd dd/MM/yyyy")) +
           QStringLiteral(" às ") + hora.toString(QStringLiteral("hh:mm"));
}

QString linhaEnderecoEmpresa(TDados& dados)
{
    db::DataSet& e = *dados.Empresas;
    return LinhaEndereco(e.field(QStringLiteral("ENDERECO")).asString(), e.field(QStringLiteral("NUMERO")).asString(),
                         e.field(QStringLiteral("BAIRRO")).asString());
}

// Returns 0 when there is no user dataset, no MEDICO field or no number in it; callers read 0 as
// no professional.
int medicoDoUsuario(TDados& dados)
{
    db::Field* f = dados.Vendedor ? dados.Vendedor->findField(QStringLiteral("MEDICO")) : nullptr;
    return f ? f->asString().trimmed().toInt() : 0;
}

// On type 3 a user without a professional gives 0, with no fall back to MEDRESP, unlike
// autorDoImpresso.
int medicoDoCarimbo(TDados& dados)
{
    db::DataSet& cps1 = *dados.CPS1;
    return cps1.field(QStringLiteral("CODIGOPLA")).asInteger() == 3 ? medicoDoUsuario(dados)
                                                                     : cps1.field(QStringLiteral("MEDRESP")).asInteger();
}

// The document's own professional comes first, then the user's, then the attendance's responsible
// one; only codes above 0 stop the search.
int autorDoImpresso(TDados& dados, int medicoDoDocumento)
{
    if (medicoDoDocumento > 0)
        return medicoDoDocumento;
    const int usuario = medicoDoUsuario(dados);
    return usuario > 0 ? usuario : dados.CPS1->field(QStringLiteral("MEDRESP")).asInteger();
}

// The values are matched to the structure by position, so their order must follow its fields. The
// company dataset must already be open.
LinhasEmpresa linhasEmpresa(TDados& dados)
{
    db::DataSet& emp = *dados.Empresas;
    auto campo = [&emp](const char* nome) { return emp.field(QString::fromLatin1(nome)).asString(); };
    return {campo("RAZAOSOCIAL"),
            QStringLiteral("CNPJ: ") + CNPJImpresso(campo("CNPJ")),
            ComRotulo(QStringLiteral("Endereço: "), linhaEnderecoEmpresa(dados)),
            QStringLiteral("Cidade..: ") + campo("CIDADE"),
            QStringLiteral("Telefone: ") + TelefoneImpresso(campo("TELEFONE")),
            QStringLiteral("E-mail..: ") + campo("EMAIL")};
}

// An empty result keeps "not a number" apart from a real 0: " 12 " gives 12, "0" gives 0 and a
// blank gives nothing.
std::optional<int> numeroDoAjuste(const QString& valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

}  // namespace impresso
