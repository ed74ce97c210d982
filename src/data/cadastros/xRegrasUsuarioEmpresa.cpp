// Rules of the users and of the institution record: the defaults of a new user and the
// document and postal-code checks of both.
#include <QDateTime>

#include "data/cadastros/xChecaDocumentos.h"
#include "data/cadastros/xRegrasInternas.h"
#include "data/cadastros/xServicosCadastro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasDocumentos.h"

namespace {

// Times of day are kept on 30/12/1899, as the other programs read them.
QDateTime horaDoDia(int hora, int minuto)
{
    return QDateTime(QDate(1899, 12, 30), QTime(hora, minuto));
}

void VendedorAfterInsert(TDados& dados, db::DataSet& u)
{
    u.field("CODIGO").setValue(ProximoCodigo(QStringLiteral("GEN_USUARIO"), dados.conexoes().Fatura));
    u.field("EXPIRA").setValue(QDateTime(QDate::currentDate().addDays(1000), QTime(0, 0)));
    db::DataSet& empresa = *dados.Empresas;
    if (empresa.active() && !empresa.isEmpty()) {
        u.field("CIDADE").setValue(empresa.field("CIDADE").asString().left(u.field("CIDADE").size));
        u.field("UF").setValue(empresa.field("UF").asString());
    }
    u.field("MAQUINAS").setValue(1);
    // The home page new users start with is the installation's own.
    if (IniConfig) {
        const QString pagina = IniConfig->readString(QStringLiteral("usuarios"), QStringLiteral("paginainicial")).trimmed();
        if (!pagina.isEmpty())
            u.field("HTML").setValue(pagina.left(u.field("HTML").size > 0 ? u.field("HTML").size : pagina.size()));
    }
    u.field("HORAINICIO").setValue(horaDoDia(0, 0));
    u.field("HORAFIM").setValue(horaDoDia(23, 59));
}

// The user's own data form and the company form ask the postal code before the state.
// An empty state is taken from the code (its address, else the one state whose range
// holds it); a code that does not belong to the state is told once and kept, so that the
// user can go on and correct either box rather than be held in this one.
void CEPAntesDaUFValidate(db::Field& f)
{
    const QString cep = f.asString().trimmed();
    if (cep.isEmpty())
        return;
    db::Field& uf = f.dataSet().field("UF");
    if (uf.asString().trimmed().isEmpty()) {
        const auto& busca = ServicosDeCadastro().buscaEndereco;
        const std::optional<EnderecoCEP> endereco = busca ? busca(cep) : std::nullopt;
        const QString estado = endereco && !endereco->uf.trimmed().isEmpty() ? endereco->uf.trimmed().toUpper()
                                                                                : UFDoCEP(cep);
        if (!estado.isEmpty())
            uf.setValue(estado);
    }
    if (!ValidaCEPUF(cep, uf.asString()))
        ui::Dialogs::warning(QStringLiteral("C.E.P. não Existe"));
}

}  // namespace

void LigaRegrasUsuarioEmpresa(TDados& dados)
{
    db::DataSet& u = *dados.Vendedor;
    TDados::Encadeia(u.afterInsert, [&dados](db::DataSet& ds) { VendedorAfterInsert(dados, ds); });
    EncadeiaValidacao(u.field("A_CPF"), ChecaCPF);
    EncadeiaValidacao(u.field("CEP"), CEPAntesDaUFValidate);
    u.field("A_CPF").editMask = QStringLiteral("999\\.999\\.999\\-99;0;_");
    u.field("CEP").editMask = QStringLiteral("99\\.999\\-999;0;_");
    u.field("UF").editMask = QStringLiteral(">LL;1;_");
    u.field("HORAINICIO").displayFormat = QStringLiteral("hh:nn");
    u.field("HORAFIM").displayFormat = QStringLiteral("hh:nn");

    db::DataSet& e = *dados.Empresas;
    EncadeiaValidacao(e.field("CNPJ"), ChecaCNPJ);
    EncadeiaValidacao(e.field("CEP"), CEPAntesDaUFValidate);
    e.field("CNPJ").editMask = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
    e.field("CEP").editMask = QStringLiteral("99\\.999\\-999;0;_");
}
