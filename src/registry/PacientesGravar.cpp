/*
 * Checks and stores the patient record being edited, and supplies the duplicate and format
 * warnings that go with it. GravaPaciente positions the plan, tests the membership length, sets
 * which fields are required, optionally looks for a repeated identity, and only then posts. The
 * Aviso functions return the text to show, empty when there is nothing to object to, and leave
 * showing it to the caller; AvisaDocumentoRepetido shows its own message. After an insert, the new
 * code is kept for UltimoPacienteIncluido and may be passed to a pending CPS1 record.
 */
#include "registry/PacientesGravar.h"

#include "core/xRotinasDocumentos.h"
#include "data/xDados.h"
#include "data/xGravaConferindo.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "registry/Pacientes.h"
#include "registry/xConsultaListaPac.h"

namespace {
namespace WS_UNIDADE {

bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// A column the dataset lacks reads as an empty string, so a plan without a given flag column does
// not require that field.
QString coluna(db::DataSet& ds, const char* nome)
{
    db::Field* f = ds.findField(QLatin1String(nome));
    return f ? f->asString() : QString();
}

// Each column the plan flags with "1" must be filled; the others are free.
void exigidosPeloConvenio(db::DataSet& paciente, db::DataSet& convenio, bool militar)
{
    // Writes false as well as true. The field objects are reused from one patient to the next, so
    // a requirement set by the previous plan has to be taken off again.
    const auto exige = [&](const char* campo, bool exigido) {
        if (db::Field* f = paciente.findField(QLatin1String(campo)))
            f->required = exigido;
    };
    const auto flag = [&](const char* nome) { return coluna(convenio, nome) == QLatin1String("1"); };
    // The plan's flag has the patient column's name with "PC_" in front: CEP is required when
    // PC_CEP holds "1".
    for (const char* c : {"ENDERECO", "IDENTIDADE", "NASC", "TRABALHO", "NATURALIDADE", "PAI", "MAE", "SEXO", "CEP",
                          "BAIRRO", "CIDADE", "TELEFONE", "CELULAR", "CIVIL", "COR"})
        exige(c, flag(QByteArray("PC_").append(c).constData()));
    const db::Field* layout = convenio.findField(QStringLiteral("FROMCONVENIO"));
    // A plan whose FROMCONVENIO is 10 does not require the membership, even with its flag set.
    exige("MATRICULA", flag("PC_MATRICULA") && !(layout && layout->asInteger() == 10));
    // The CPF is required only from patients with nationality "010", so the others can be saved
    // without one.
    exige("A_CPF", flag("PC_A_CPF") && coluna(paciente, "NACIONALIDADE") == QLatin1String("010"));
    if (!militar)
        exige("TRABALHO1", flag("PC_TRABALHO1"));
}

}  // namespace WS_UNIDADE
}  // namespace

// A length of 0 turns the check off. Otherwise the match is exact and spaces count: with 9 set,
// "12345678" is refused, and so is an empty membership.
QString AvisoTamanhoMatricula(int tamanhoMat, const QString& matricula)
{
    if (tamanhoMat == 0 || matricula.size() == tamanhoMat)
        return {};
    return QStringLiteral("A T E N Ç Ã O \rTamanho da Matricula deve\rser igual a ") + QString::number(tamanhoMat) +
           QStringLiteral(" digitos.") + QStringLiteral("\r") +
           QStringLiteral("Esta parametro esta definido no Cadastro de Convênios,") + QStringLiteral("\r") +
           QStringLiteral("aba Atendimento, Campo Tamanho da matricula.");
}

// An empty number is accepted, since the card is optional here. A filled one passes if it is valid
// either as a definitive or as a provisional number.
QString AvisoCNS(const QString& cns)
{
    const QString numero = cns.trimmed();
    if (numero.isEmpty() || ValidaCNSDefinitivo(numero) || ValidaCNSProvisorio(numero))
        return {};
    return QStringLiteral("O campo 'CNS' não contém um Cartão Nacional de Saúde válido.");
}

// Lists up to three other patients with the same identity, for the caller to show. An empty
// identity is not searched, as it would match everyone left without one. codigoProprio stays unset
// for a new patient, who has no stored row to leave out.
QString AvisoIdentidadeDuplicada(const QString& identidade, std::optional<qint64> codigoProprio)
{
    if (!Dados || identidade.isEmpty())
        return {};
    db::DataSet checa(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The CAST gives the parameter a width of its own, so a text longer than the column simply
    // finds nothing instead of being rejected for its length.
    QStringList linhas{QStringLiteral("select first 3 a_nome, nasc, mae, endereco, telefone from paciente"),
                       QStringLiteral("where identidade = CAST(:IDENTIDADE AS VARCHAR(200))")};
    // Editing, the patient's own stored row is not another patient with his identity.
    if (codigoProprio)
        linhas << QStringLiteral("and codigopac <> :CODIGOPAC");
    checa.sql().setLines(linhas);
    checa.param(QStringLiteral("IDENTIDADE")).setValue(identidade);
    if (codigoProprio)
        checa.param(QStringLiteral("CODIGOPAC")).setValue(*codigoProprio);
    checa.open();
    if (checa.isEmpty())
        return {};
    QString aviso = QStringLiteral("Pacientes com a mesma identidade\r");
    for (; !checa.eof(); checa.next()) {
        const db::Field& nasc = checa.field(QStringLiteral("NASC"));
        aviso += QStringLiteral("Nome: ") + checa.field(QStringLiteral("A_NOME")).asString() + QStringLiteral("\r") +
                 QStringLiteral("Nasc: ") + (nasc.isNull() ? QString() : util::formatDate(nasc.asDate())) +
                 QStringLiteral("\r") + QStringLiteral("End.: ") + checa.field(QStringLiteral("ENDERECO")).asString() +
                 QStringLiteral("\r") + QStringLiteral("Mãe : ") + checa.field(QStringLiteral("MAE")).asString() +
                 QStringLiteral("\r") + QStringLiteral("Tel.: ") + checa.field(QStringLiteral("TELEFONE")).asString() +
                 QStringLiteral("\r");
    }
    return aviso + QStringLiteral("Impossível cadastramento duplicado");
}

// Returns true when nothing was refused, even if there was no edit to post. resultado is written
// only once the post has been attempted; after an earlier refusal it keeps its former content.
bool GravaPaciente(bool identidadeUnica, ui::SaveResult* resultado)
{
    namespace d = WS_UNIDADE;
    db::DataSet& paciente = *Dados->Paciente;
    db::DataSet& convenio = *Dados->Convenio;
    const QVariant plano = paciente.field(QStringLiteral("CONVENIO")).value();
    // The length and required-field rules below are read from the plan's current row, so the
    // dataset is first moved to the patient's plan. The search is skipped if it already stands
    // there.
    if (!convenio.active())
        convenio.open();
    if (convenio.isEmpty() || convenio.field(QStringLiteral("CONVENIO")).value().toString() != plano.toString())
        convenio.locate(QStringLiteral("CONVENIO"), plano);

    // With no plan row or no such column the length becomes 0, which means no check.
    const db::Field* tamanho = convenio.isEmpty() ? nullptr : convenio.findField(QStringLiteral("TAMANHOMAT"));
    const QString avisoMatricula =
        AvisoTamanhoMatricula(tamanho ? tamanho->asInteger() : 0, paciente.field(QStringLiteral("MATRICULA")).asString());
    if (!avisoMatricula.isEmpty()) {
        ui::Dialogs::warning(avisoMatricula);
        return false;
    }

    // Noted before the post, which ends the Insert state; the steps after saving still need to
    // know that this was a new patient.
    const bool incluindo = paciente.state() == db::State::Insert;
    Dados->StatusPac = incluindo ? 0 : 1;
    const db::Field* tipo = Dados->Empresas && !Dados->Empresas->isEmpty()
                                ? Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA"))
                                : nullptr;
    // Must come before the post, so that it is checked against the present plan's requirements.
    d::exigidosPeloConvenio(paciente, convenio, tipo && tipo->asString() == QLatin1String("4"));

    if (identidadeUnica) {
        std::optional<qint64> proprio;
        if (!incluindo)
            proprio = paciente.field(QStringLiteral("CODIGOPAC")).asLargeInt();
        const QString aviso =
            AvisoIdentidadeDuplicada(paciente.field(QStringLiteral("IDENTIDADE")).asString(), proprio);
        if (!aviso.isEmpty()) {
            ui::Dialogs::warning(aviso);
            return false;
        }
    }

    if (d::editando(paciente)) {
        const ui::SaveResult gravou = GravaConferindo(paciente, [&] {
            paciente.post();
            return true;
        });
        if (resultado)
            *resultado = gravou;
        // A record that was not stored stops here, so the status text and the last inserted code
        // change only after success.
        if (!gravou.stored())
            return false;
    }
    // The post re-read the dataset on the key this insert produced: that is the patient.
    const QVariant novo = paciente.field(QStringLiteral("CODIGOPAC")).value();
    StatusInclusao() = QStringLiteral("Gravou Registro");
    if (incluindo)
        UltimoPacienteIncluido() = novo.toLongLong();
    // While the flag is "S", a new patient's code is put into the CPS1 record waiting for it, if
    // that one is being edited, and the flag stays set. In the other cases it goes back to "N".
    if (Dados->cadastrar_paciente == QLatin1String("S") && incluindo) {
        db::DataSet& cps1 = *Dados->CPS1;
        if (d::editando(cps1))
            cps1.field(QStringLiteral("CODIGOPAC")).setValue(novo);
    } else {
        Dados->cadastrar_paciente = QStringLiteral("N");
    }
    return true;
}

// Returns a reference to a single value for the whole program, which GravaPaciente writes through.
// It is 0 until the first patient is inserted.
qint64& UltimoPacienteIncluido()
{
    static qint64 codigopac = 0;
    return codigopac;
}

// Tells the user that another patient has this CPF or RG, and returns true if so; it refuses
// nothing itself. The value is trimmed before the search, and codigoAtual keeps the patient from
// being reported as his own duplicate. With several matches, the lowest code is the one shown.
bool AvisaDocumentoRepetido(bool cpf, const QString& valor, qint64 codigoAtual)
{
    const QString documento = valor.trimmed();
    if (!Dados || documento.isEmpty())
        return false;
    db::DataSet busca(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    busca.sql().setLines({QStringLiteral("SELECT FIRST 1 A_NOME, A_CPF, CODIGOPAC FROM PACIENTE"),
                          (cpf ? QStringLiteral("WHERE A_CPF") : QStringLiteral("WHERE IDENTIDADE")) +
                              QStringLiteral(" = CAST(:DOCUMENTO AS VARCHAR(200)) AND CODIGOPAC <> :CODIGOPAC"),
                          QStringLiteral("ORDER BY CODIGOPAC")});
    busca.param(QStringLiteral("DOCUMENTO")).setValue(documento);
    busca.param(QStringLiteral("CODIGOPAC")).setValue(codigoAtual);
    busca.open();
    if (busca.isEmpty())
        return false;
    const QString texto = (cpf ? QStringLiteral("O CPF ") : QStringLiteral("O RG ")) + documento +
                          QStringLiteral(" já existe para o paciente") + QStringLiteral("\r") + QStringLiteral("Código: ") +
                          QString::number(busca.field(QStringLiteral("CODIGOPAC")).asLargeInt()) + QStringLiteral("\r") +
                          QStringLiteral("Nome: ") + busca.field(QStringLiteral("A_NOME")).asString();
    ui::Dialogs::message(ui::Information, texto, {ui::Button::Ok}, ui::Button::None,
                         cpf ? QStringLiteral("CPF duplicado ") : QStringLiteral("RG duplicado "));
    return true;
}
