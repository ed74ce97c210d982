#include "registry/PacientesBusca.h"

#include <QPushButton>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/xConsultaListaPac.h"

namespace {
namespace WS_UNIDADE {

struct ComoBuscar {
    const char* prompt;
    const char* condicao;
};

// Cards and the patient code are compared directly, the other keys as text through the cast. The
// return after the switch covers a value outside the enumeration.
ComoBuscar comoBuscar(BuscaPaciente tipo)
{
    switch (tipo) {
    case BuscaPaciente::Codigo: return {"Codigo...", "WHERE CODIGOPAC = :VALOR"};
    case BuscaPaciente::Prontuario: return {"Prontuário Antigo...", "WHERE PRONTUARIO = CAST(:VALOR AS VARCHAR(200))"};
    case BuscaPaciente::Identidade: return {"Codigo...", "WHERE IDENTIDADE = CAST(:VALOR AS VARCHAR(200))"};
    case BuscaPaciente::CPF: return {"Codigo...", "WHERE A_CPF = CAST(:VALOR AS VARCHAR(200))"};
    case BuscaPaciente::Matricula: return {"Codigo...", "WHERE MATRICULA = CAST(:VALOR AS VARCHAR(200))"};
    case BuscaPaciente::FichaAmb: return {"Ficha...", "WHERE GAVETA = :VALOR"};
    case BuscaPaciente::FichaInt: return {"Ficha...", "WHERE GAVETA1 = :VALOR"};
    }
    return {"Codigo...", "WHERE CODIGOPAC = :VALOR"};
}

}  // namespace WS_UNIDADE
}  // namespace

bool BuscaPacientePor(BuscaPaciente tipo)
{
    namespace d = WS_UNIDADE;
    if (!Dados)
        return false;
    const d::ComoBuscar como = d::comoBuscar(tipo);
    const std::optional<QString> resposta =
        ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QString::fromUtf8(como.prompt));
    if (!resposta || resposta->isEmpty())
        return false;
    QVariant valor;
    // The code and the old chart number are ignored unless they are numbers above 0.
    if (tipo == BuscaPaciente::Codigo || tipo == BuscaPaciente::Prontuario) {
        const QString texto = tipo == BuscaPaciente::Codigo ? TiraEspacos(TiraAcentos(*resposta)) : resposta->trimmed();
        bool numero = false;
        const qint64 n = texto.toLongLong(&numero);
        if (!numero || n <= 0)
            return false;
        // The old chart number was parsed only as a check and stays text: "0012" keeps its zeros
        // for the text comparison, whereas the code is passed as a number.
        valor = tipo == BuscaPaciente::Codigo ? QVariant(n) : QVariant(texto);
    } else if (tipo == BuscaPaciente::Identidade || tipo == BuscaPaciente::FichaAmb || tipo == BuscaPaciente::FichaInt) {
        valor = resposta->trimmed();
        if (tipo != BuscaPaciente::Identidade) {
            bool numero = false;
            const int ficha = resposta->trimmed().toInt(&numero);
            if (!numero)
                return false;
            valor = ficha;
        }
    } else {
        valor = *resposta;
    }

    db::DataSet& paciente = *Dados->Paciente;
    // Remembered before the query is changed, so that a failed search can return to the patient
    // who was on screen; with none, key 0 is used.
    const QVariant anterior = paciente.active() && !paciente.isEmpty() ? paciente.field(QStringLiteral("CODIGOPAC")).value()
                                                                      : QVariant();
    paciente.close();
    paciente.sql().setLine(1, QString::fromUtf8(como.condicao));
    paciente.param(QStringLiteral("VALOR")).setValue(valor);
    paciente.open();
    if (paciente.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        Dados->PosicionaNaChave(paciente, anterior.isValid() ? anterior : QVariant(0));
        return false;
    }
    // Read again by the key line, as every other step of the registry expects it.
    Dados->PosicionaNaChave(paciente, paciente.field(QStringLiteral("CODIGOPAC")).value());
    return true;
}

bool BuscaPacientePeloNome()
{
    // The list serves here only to choose, so its buttons for adding names and patients are hidden
    // before it opens.
    TConsultaListaPac* lista = CriaConsultaListaPac();
    lista->btnIncluirNome->hide();
    lista->btnCadastrar->hide();
    lista->TeclaInicial.clear();
    const bool escolheu = lista->ShowPaciente() == 1;
    lista->btnCadastrar->show();
    return escolheu;
}
