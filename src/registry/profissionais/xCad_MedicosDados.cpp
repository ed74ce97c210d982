// The datasets of the professional registry, on the main database and its default
// transaction; the dependent lists take the professional from :A_MEDICOS.
#include "registry/profissionais/xCad_Medicos.h"

#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace {
namespace WS_UNIDADE {

// Creates the form's datasets and their sources and declares the columns the rules and grids rely
// on. criaDados starts with Medicos and xMedicos, because the dependent lists take xMedicos as
// their master, and goes on to the lists for plans and fees. declaraCampos comes last, as it works
// on datasets that must exist by then. Lookup lists have neither master nor update table, while
// the dependent lists have both, plus a generator for new keys.
db::DataSet* criaConjunto(QObject* dono, const char* nome)
{
    const TDados::Conexoes& c = Dados->conexoes();
    auto* ds = new db::DataSet(c.Fatura, c.TransFatura, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    return ds;
}

db::DataSource* criaFonte(QObject* dono, db::DataSet* ds, const char* nome)
{
    auto* f = new db::DataSource(ds, dono);
    f->setObjectName(QString::fromLatin1(nome));
    return f;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Medicos::criaDados()
{
    namespace d = WS_UNIDADE;
    Medicos = d::criaConjunto(this, "Medicos");
    // The WHERE is a line of its own because the searches replace that line with their own
    // condition and leave the SELECT alone.
    Medicos->sql().setLines({QStringLiteral("SELECT * FROM MEDICOS"), QStringLiteral("WHERE A_MEDICOS = :NAVCHAVE")});
    // Until a real key is bound, an open aims at 0, a code that the search by code does not accept
    // either.
    Medicos->param(QStringLiteral("NAVCHAVE")).setValue(0);
    Medicos->setUpdateTable(QStringLiteral("MEDICOS"), QStringLiteral("A_MEDICOS"));
    Medicos->setGeneratorField(QStringLiteral("A_MEDICOS"), QStringLiteral("GEN_MEDICOS"));
    xMedicos = d::criaFonte(this, Medicos, "xMedicos");

    Especialidade = d::criaConjunto(this, "Especialidade");
    // The code is trimmed so that padding in the stored column does not get in the way of
    // comparing it with a code held elsewhere.
    Especialidade->sql().setLines({QStringLiteral("SELECT TRIM(CODESP) AS CODESP, NOME, ATIVO FROM ESPECIALIDADE"),
                                   QStringLiteral("ORDER BY NOME")});
    xEspecialidade = d::criaFonte(this, Especialidade, "xEspecialidade");

    TipodeConselho = d::criaConjunto(this, "TipodeConselho");
    // A null in a concatenation makes the whole result null. With COALESCE, a council with code 6
    // and no description still shows as "6 - ".
    TipodeConselho->sql().setLines({QStringLiteral("SELECT CODIGO, DESCRICAO, CODIGO || ' - ' || "
                                                   "COALESCE(DESCRICAO, '') AS MOSTRA FROM TISS12"),
                                    QStringLiteral("ORDER BY CODIGO")});
    xTipodeConselho = d::criaFonte(this, TipodeConselho, "xTipodeConselho");

    Posto = d::criaConjunto(this, "Posto");
    Posto->sql().setLines({QStringLiteral("SELECT COD, DESCR FROM POSTO"), QStringLiteral("ORDER BY DESCR")});
    xPosto = d::criaFonte(this, Posto, "xPosto");

    EspecialMed = d::criaConjunto(this, "EspecialMed");
    // Both sides of the join are trimmed, so codes padded differently still meet. The LEFT JOIN
    // keeps a row whose specialty is not found, with an empty NOME; INDICE settles the order among
    // equal names.
    EspecialMed->sql().setLines({
        QStringLiteral("SELECT DEFPROF1.*, ESPECIALIDADE.NOME"),
        QStringLiteral("FROM DEFPROF1 LEFT JOIN ESPECIALIDADE ON (TRIM(ESPECIALIDADE.CODESP) = TRIM(DEFPROF1.ESPECIALIDADE))"),
        QStringLiteral("WHERE DEFPROF1.A_MEDICOS = :A_MEDICOS"),
        QStringLiteral("ORDER BY ESPECIALIDADE.NOME, DEFPROF1.INDICE"),
    });
    EspecialMed->setUpdateTable(QStringLiteral("DEFPROF1"), QStringLiteral("INDICE"));
    EspecialMed->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_DEFPROF1"));
    EspecialMed->setMasterSource(xMedicos);
    xEspecialMed = d::criaFonte(this, EspecialMed, "xEspecialMed");

    MedicoCNS = d::criaConjunto(this, "MedicoCNS");
    // The column is PROFISSIONAL, but the parameter keeps the name of the master's field, from
    // which its value comes. The rows run from the earliest expiry to the latest.
    MedicoCNS->sql().setLines({QStringLiteral("SELECT * FROM PROFISSIONAL_CNS"),
                               QStringLiteral("WHERE PROFISSIONAL = :A_MEDICOS"),
                               QStringLiteral("ORDER BY VALIDOATE, INDICE")});
    MedicoCNS->setUpdateTable(QStringLiteral("PROFISSIONAL_CNS"), QStringLiteral("INDICE"));
    MedicoCNS->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PROFISSIONAL_CNS"));
    MedicoCNS->setMasterSource(xMedicos);
    xMedicoCNS = d::criaFonte(this, MedicoCNS, "xMedicoCNS");

    Acesso_Unidade = d::criaConjunto(this, "Acesso_Unidade");
    // PESSOA alone does not tell which kind of person a row is about, hence the test for 'M'. A
    // new row needs both PESSOA and PESSOA_TIPO filled accordingly, or it will be missing from
    // this list after a reopen.
    Acesso_Unidade->sql().setLines({
        QStringLiteral("SELECT ACESSO_UNIDADE.*, UNIDADENEGOCIO.NOME"),
        QStringLiteral("FROM ACESSO_UNIDADE JOIN UNIDADENEGOCIO ON (UNIDADENEGOCIO.CODIGO = ACESSO_UNIDADE.UNIDADE)"),
        QStringLiteral("WHERE ACESSO_UNIDADE.PESSOA = :A_MEDICOS AND ACESSO_UNIDADE.PESSOA_TIPO = 'M'"),
        QStringLiteral("ORDER BY UNIDADENEGOCIO.NOME"),
    });
    Acesso_Unidade->setUpdateTable(QStringLiteral("ACESSO_UNIDADE"), QStringLiteral("ACESSO_UNIDADE_ID"));
    Acesso_Unidade->setGeneratorField(QStringLiteral("ACESSO_UNIDADE_ID"), QStringLiteral("GEN_ACESSO_UNIDADE_ID"));
    Acesso_Unidade->setMasterSource(xMedicos);
    xAcesso_Unidade = d::criaFonte(this, Acesso_Unidade, "xAcesso_Unidade");

    criaDadosConvenios();
    criaDadosHonorarios();
    declaraCampos();
}

// Sizes left at 0 come from the table, so that the rules cut to the stored width.
void TCad_Medicos::declaraCampos()
{
    using enum db::FieldType;
    using dados::Obrigatorio;
    using dados::Juntado;
    // Obrigatorio marks what must be filled before a record is stored. The list does not cover the
    // whole table: HTML and audit columns such as CODIGO, DATA1 and IP, read by the navigation
    // code, come through SELECT * alone.
    dados::declaraCampos(*Medicos, {
        {"A_MEDICOS", Integer, 0, Obrigatorio},
        {"A_NOME", String, 0, Obrigatorio},
        {"A_GRUPOM", Integer, 0, Obrigatorio},
        {"ESPECIAL", String, 0, Obrigatorio},
        {"APELIDO", String},
        {"TITULO", String},
        {"CNPJ", String},
        {"EMPRESA", String},
        {"ENDERECO1", String},
        {"BAIRRO1", String},
        {"CIDADE1", String},
        {"CEP1", String},
        {"A_CPF", String},
        {"A_CREMEB", String, 0, Obrigatorio},
        {"CREMEB2", String},
        {"UFCREMEB", String, 0, Obrigatorio},
        {"TIPOCONSELHO", String, 0, Obrigatorio},
        {"SUS", String},
        {"CNES", String},
        {"CEP", String},
        {"UF", String, 0, Obrigatorio},
        {"CIDADE", String},
        {"BAIRRO", String},
        {"ENDERECO", String},
        {"EMAIL", String},
        {"SEXOMARC", String},
        {"RESTRICAO", String},
        {"TIPOEMPRESA", String},
        {"AUTONOMO", String},
        {"BRANCO", String},
        {"ATIVO", String},
        {"HONORARIO", String},
        {"SENHADICOM", String},
        {"NASCIMENTO", DateTime},
    });
    Medicos->field("A_NOME").displayLabel = QStringLiteral("Nome");
    Medicos->field("A_GRUPOM").displayLabel = QStringLiteral("Grupo");
    Medicos->field("ESPECIAL").displayLabel = QStringLiteral("Especialidade");
    Medicos->field("A_CREMEB").displayLabel = QStringLiteral("Nº C.P.");
    Medicos->field("UFCREMEB").displayLabel = QStringLiteral("UF(CP)");
    Medicos->field("TIPOCONSELHO").displayLabel = QStringLiteral("Tipo de Conselho");
    Medicos->field("UF").displayLabel = QStringLiteral("UF");
    // A 0 in the middle part of a mask keeps the punctuation out of the value, a 1 keeps it in. So
    // the CPF, CNPJ and postal codes are held as 11, 14 and 8 digits, and code that compares or
    // looks them up must expect bare digits.
    Medicos->field("A_CPF").editMask = QStringLiteral("999\\.999\\.999\\-99;0;_");
    Medicos->field("CNPJ").editMask = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
    Medicos->field("CEP").editMask = QStringLiteral("99\\.999\\-999;0;_");
    Medicos->field("CEP1").editMask = QStringLiteral("99\\.999\\-999;0;_");
    Medicos->field("NASCIMENTO").editMask = QStringLiteral("!99/99/9999;1;_");
    Medicos->field("NASCIMENTO").displayFormat = QStringLiteral("dd/mm/yyyy");
    // Two letters are required and are turned to capitals: ba becomes BA.
    Medicos->field("UFCREMEB").editMask = QStringLiteral(">LL;1;_");

    // In the query CODESP is the expression TRIM(CODESP) and not the bare column, so its width is
    // stated as 4 here.
    dados::declaraCampos(*Especialidade, {{"CODESP", String, 4}, {"NOME", String}, {"ATIVO", String}});

    // NOME comes from ESPECIALIDADE through the join, so it is marked Juntado and given a width of
    // its own; what gets stored in DEFPROF1 is the code.
    dados::declaraCampos(*EspecialMed, {
        {"INDICE", Integer, 0, Obrigatorio},
        {"A_MEDICOS", Integer, 0, Obrigatorio},
        {"ESPECIALIDADE", String, 0, Obrigatorio},
        {"ATIVO", String},
        {"CNESBRANCO", String},
        {"RQE", String},
        {"NOME", String, 60, Juntado},
    });
    EspecialMed->field("ESPECIALIDADE").displayLabel = QStringLiteral("Cod. Esp.");
    EspecialMed->field("NOME").displayLabel = QStringLiteral("Especialidade");
    EspecialMed->field("ATIVO").displayLabel = QStringLiteral("Ativo");
    EspecialMed->field("CNESBRANCO").displayLabel = QStringLiteral("CNS em Branco");
    EspecialMed->field("RQE").displayLabel = QStringLiteral("RQE");

    // The first set of user, date, IP and version is required, so it must be filled before a new
    // row is posted. The second set may stay null.
    dados::declaraCampos(*MedicoCNS, {
        {"INDICE", Integer, 0, Obrigatorio},
        {"PROFISSIONAL", Integer, 0, Obrigatorio},
        {"CNS", String, 0, Obrigatorio},
        {"VALIDOATE", DateTime, 0, Obrigatorio},
        {"USER1", Integer, 0, Obrigatorio},
        {"DATAUSER1", DateTime, 0, Obrigatorio},
        {"IP1", String, 0, Obrigatorio},
        {"VERSAO1", String, 0, Obrigatorio},
        {"USER2", Integer},
        {"DATAUSER2", DateTime},
        {"IP2", String},
        {"VERSAO2", String},
    });
    MedicoCNS->field("CNS").displayLabel = QStringLiteral("CNS");
    MedicoCNS->field("VALIDOATE").displayLabel = QStringLiteral("Valido até");
    MedicoCNS->field("VALIDOATE").displayFormat = QStringLiteral("dd/mm/yyyy");

    // PESSOA and PESSOA_TIPO are required because the list's query selects by them. NOME is joined
    // from UNIDADENEGOCIO and follows from UNIDADE.
    dados::declaraCampos(*Acesso_Unidade, {
        {"ACESSO_UNIDADE_ID", Integer, 0, Obrigatorio},
        {"PESSOA", Integer, 0, Obrigatorio},
        {"PESSOA_TIPO", String, 0, Obrigatorio},
        {"UNIDADE", Integer, 0, Obrigatorio},
        {"NOME", String, 40, Juntado},
    });
    Acesso_Unidade->field("UNIDADE").displayLabel = QStringLiteral("Cod.");
    Acesso_Unidade->field("NOME").displayLabel = QStringLiteral("Unidade");
}
