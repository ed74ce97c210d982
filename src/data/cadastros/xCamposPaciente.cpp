// Field checks of the shared patient and the address filled from the postal code.
#include <QDate>

#include "data/cadastros/xChecaDocumentos.h"
#include "data/cadastros/xRegrasInternas.h"
#include "data/cadastros/xServicosCadastro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "core/xRotinasDocumentos.h"

namespace {

void PacienteNASCValidate(db::Field& f)
{
    if (f.isNull())
        return;
    const QDate nascimento = f.asDate();
    const QDate hoje = QDate::currentDate();
    if (nascimento > hoje)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel Paciente Nacimento > hoje"));
    if (nascimento.year() < hoje.year() - 130)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel Paciente com Idade > 130 anos"));
    if (nascimento.day() == hoje.day() && nascimento.month() == hoje.month())
        ui::Dialogs::information(QStringLiteral("Observação Muito Importante:\rHoje é dia de aniversário do "
                                                "Paciente\rHoje o mesmo completa ")
                                 + QString::number(hoje.year() - nascimento.year()) + QStringLiteral(" de idade."));
}

// One of the allowed one-letter values; an empty value is left to the required check.
void exigeUmDe(const db::Field& f, const QStringList& permitidos, const QString& mensagem)
{
    const QString valor = f.asString();
    if (!valor.isEmpty() && !permitidos.contains(valor))
        ui::Dialogs::refuse(ui::Warning, mensagem);
}

// The first address of the postal code fills what the record does not have yet; a new
// record takes the code's state and city as well. Texts longer than the columns are cut:
// they are a proposal the user still sees and may correct.
void PacienteCEPValidate(db::Field& f)
{
    const QString cep = f.asString().trimmed();
    if (cep.isEmpty())
        return;
    db::DataSet& p = f.dataSet();
    const bool incluindo = p.state() == db::State::Insert;
    const auto& busca = ServicosDeCadastro().buscaEndereco;
    if (const std::optional<EnderecoCEP> endereco = busca ? busca(cep) : std::nullopt) {
        const auto poe = [&p](const char* coluna, const QString& valor) {
            db::Field& c = p.field(QString::fromLatin1(coluna));
            c.setValue(c.size > 0 ? valor.left(c.size) : valor);
        };
        const auto vazio = [&p](const char* coluna) { return p.field(QString::fromLatin1(coluna)).asString().trimmed().isEmpty(); };
        if (incluindo || vazio("UF"))
            poe("UF", endereco->uf.trimmed());
        if (incluindo || vazio("CIDADE"))
            poe("CIDADE", endereco->cidade.toUpper());
        if (vazio("BAIRRO"))
            poe("BAIRRO", endereco->bairro.toUpper());
        if (vazio("ENDERECO"))
            poe("ENDERECO", endereco->endereco.toUpper());
    }
    if (!ValidaCEPUF(cep, p.field("UF").asString()))
        ui::Dialogs::warning(QStringLiteral("C.E.P. não Existe"));
}

}  // namespace

void LigaCamposPaciente(TDados& dados)
{
    db::DataSet& p = *dados.Paciente;
    EncadeiaValidacao(p.field("NASC"), PacienteNASCValidate);
    EncadeiaValidacao(p.field("SEXO"), [](db::Field& f) {
        exigeUmDe(f, {QStringLiteral("M"), QStringLiteral("F")}, QStringLiteral("Permitido apenas Masculino e Feminino"));
    });
    EncadeiaValidacao(p.field("ATIVO"), [](db::Field& f) {
        exigeUmDe(f, {QStringLiteral("S"), QStringLiteral("N")},
                  QStringLiteral("Permitido apenas para o campo ativo \"Sim\" ou \"Não\""));
    });
    EncadeiaValidacao(p.field("CIVIL"), [](db::Field& f) {
        exigeUmDe(f, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                  QStringLiteral("Opção não permitida"));
    });
    EncadeiaValidacao(p.field("A_CPF"), ChecaCPF);
    EncadeiaValidacao(p.field("CEP"), PacienteCEPValidate);

    // Punctuation is shown while typing and never stored.
    p.field("A_CPF").editMask = QStringLiteral("999\\.999\\.999\\-99;0;_");
    p.field("CEP").editMask = QStringLiteral("99\\.999\\-999;0;_");
    for (const char* fone : {"TELEFONE", "CELULAR", "TELEFONE3"})
        p.field(QString::fromLatin1(fone)).editMask = QStringLiteral("\\(99\\) 99999\\-9999;0;_");
    for (const char* letras : {"UF", "RGUF"})
        p.field(QString::fromLatin1(letras)).editMask = QStringLiteral(">LL;1;_");
    for (const char* letra : {"SEXO", "ATIVO"})
        p.field(QString::fromLatin1(letra)).editMask = QStringLiteral(">L;1;_");
}
