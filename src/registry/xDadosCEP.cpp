/*
 * Builds the postal-code data module and answers address lookups through it. CriaDadosCEP makes
 * the shared instance on first use, parented to the main data module, and the constructor prepares
 * two datasets: one calls a database procedure for the address, the other edits single table rows.
 * A lookup reduces the typed code to a number, runs the procedure, copies the first row out and
 * closes what it opened. Both datasets take their connections from TDados, which therefore has to
 * exist first.
 */
#include "registry/xDadosCEP.h"

#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"

TDadosCEP* DadosCEP = nullptr;

TDadosCEP& CriaDadosCEP()
{
    // Dados is dereferenced here, so the main data module must already have been created.
    if (!DadosCEP)
        DadosCEP = new TDadosCEP(*Dados);
    return *DadosCEP;
}

TDadosCEP::TDadosCEP(TDados& dados) : QObject(&dados), dados_(dados)
{
    setObjectName(QStringLiteral("DadosCEP"));
    const TDados::Conexoes& c = dados.conexoes();
    // Installations without a postal-code database keep the table in the main one.
    db::Database* banco = c.CEP ? c.CEP : c.Fatura;
    // The transaction is picked by the same test as the database, so the two always belong
    // together.
    db::Transaction* transacao = c.CEP ? c.TransCEP : c.TransFatura;

    using enum db::FieldType;
    Logradouro = new db::DataSet(banco, transacao, this);
    Logradouro->setObjectName(QStringLiteral("Logradouro"));
    Logradouro->sql().setLines({QStringLiteral("SELECT * FROM BUSCAENDERECOPORCEP(:CEP)")});
    dados::declaraCampos(*Logradouro, {{"ENDERECO", String, 200}, {"BAIRRO", String, 72}, {"CIDADE", String, 60},
                                       {"UF", String, 2}});

    CEP = new db::DataSet(c.CEP, c.CEP ? c.TransCEP : nullptr, this);
    CEP->setObjectName(QStringLiteral("CEP"));
    CEP->sql().setLines({QStringLiteral("select * from CEP"), QStringLiteral("where cep.cep = :cep")});
    CEP->setUpdateTable(QStringLiteral("CEP"), QStringLiteral("ID_CEP"));
    CEP->setGeneratorField(QStringLiteral("ID_CEP"), QStringLiteral("GEN_CEP_ID"));
    dados::declaraCampos(*CEP, {{"ID_CEP", Integer, 0, dados::Obrigatorio},
                                {"UFE_SG", String, 2},
                                {"LOC_NO", String, 60},
                                {"BAI_NO", String, 72},
                                {"LOG_NO", String, 150},
                                {"CEP", String, 16},
                                {"LOG_COMPLEMENTO", String, 100}});
    CEP->field("CEP").editMask = QStringLiteral("99\\.999\\-999;0;_");
    // A state list item ("BA - BAHIA") stores its abbreviation.
    CEP->field("UFE_SG").onSetText = [](db::Field& f, const QString& texto) { TDados::CortaTexto(f, texto, 2); };
    dados.RegistraChave(*CEP, QStringLiteral("ID_CEP"));
    // Encadeia attaches the handler to the dataset's event; the lambda captures this, which is
    // also the dataset's parent.
    TDados::Encadeia(CEP->afterPost, [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); });
    // A deletion is committed at once as well, not left for a later save to carry.
    TDados::Encadeia(CEP->afterDelete, [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); });
    xCEP = new db::DataSource(CEP, this);
    xCEP->setObjectName(QStringLiteral("xCEP"));
}

TDadosCEP::~TDadosCEP()
{
    // Only the registered instance clears the global, so CriaDadosCEP builds a new one afterwards
    // instead of returning a dangling pointer.
    if (DadosCEP == this)
        DadosCEP = nullptr;
}

std::optional<EnderecoCEP> TDadosCEP::BuscaEndereco(const QString& cep)
{
    QString digitos;
    // Keeping digits alone makes "40.010-000" and "40010000" the same number, 40010000. A leading
    // zero disappears in the conversion: "01.310-100" is looked up as 1310100.
    for (QChar ch : cep)
        if (ch.isDigit())
            digitos.append(ch);
    bool ok = false;
    const int numero = digitos.toInt(&ok);
    // Text without digits, or with more than an int can hold, ends here before any database work.
    if (digitos.isEmpty() || !ok)
        return std::nullopt;

    Logradouro->close();
    Logradouro->param(QStringLiteral("CEP")).setValue(numero);
    Logradouro->open();
    std::optional<EnderecoCEP> endereco;
    // The values are copied into the result before the dataset closes; with no row the optional
    // stays empty.
    if (!Logradouro->isEmpty())
        endereco = EnderecoCEP{Logradouro->field("ENDERECO").asString(), Logradouro->field("BAIRRO").asString(),
                               Logradouro->field("CIDADE").asString(), Logradouro->field("UF").asString()};
    Logradouro->close();
    // The table's own dataset may be in use by the registry form: its connection stays.
    if (db::Database* banco = dados_.conexoes().CEP; banco && !CEP->active())
        banco->disconnect();
    return endereco;
}
