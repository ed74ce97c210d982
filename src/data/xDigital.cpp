#include "data/xDigital.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/devices/LeitorDigital.h"
#include "platform/ui/Dialogs.h"

QList<ModeloDigital> ModelosDigitaisUsuarios(bool comBloqueados)
{
    QList<ModeloDigital> modelos;
    if (!Dados || !Dados->conexoes().Fatura)
        return modelos;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT D.USERID, D.TEXTENCODEFIR\n"
                            "FROM USUARIOS_DIGITAL D\n"
                            "INNER JOIN USUARIOS U ON (U.CODIGO = D.USERID)\n")
             + (comBloqueados ? QStringLiteral("WHERE U.ATIVO IS NULL OR U.ATIVO <> 'N'\n")
                              : QStringLiteral("WHERE U.ATIVO IS NULL OR U.ATIVO NOT IN ('N', 'B')\n"))
             + QStringLiteral("ORDER BY D.INDICE"));
    q.execute();
    while (q.next())
        modelos.append({q.value(1).toString(), q.value(0).toString()});
    return modelos;
}

std::function<QList<ModeloDigital>(const QString& tabela)>& ModelosDigitaisOutrasTabelas()
{
    static std::function<QList<ModeloDigital>(const QString&)> f;
    return f;
}

QList<ModeloDigital> ModelosDigitais(const QString& tabela)
{
    const QString t = tabela.trimmed().toUpper();
    if (t == QLatin1String("USUARIOS"))
        return ModelosDigitaisUsuarios();
    return ModelosDigitaisOutrasTabelas() ? ModelosDigitaisOutrasTabelas()(t) : QList<ModeloDigital>{};
}

QString IdentificaDigital(const QList<ModeloDigital>& modelos, int nivelSeguranca)
{
    using devices::LeitorDigital;
    std::unique_ptr<LeitorDigital> leitor = LeitorDigital::cria();
    bool falhouIndice = false;
    for (const ModeloDigital& m : modelos)
        falhouIndice |= leitor->adicionaIndice(m.modelo, m.codigo) != 0;
    if (falhouIndice)
        ui::Dialogs::error(QStringLiteral("Erro na inicialização"));

    const int aberto = leitor->abre(LeitorDigital::AutoDispositivo);
    if (aberto != 0 && aberto != LeitorDigital::JaAberto) {
        ui::Dialogs::error(QStringLiteral("Erro ao abrir dispositivo biométrico"));
        return {};
    }
    if (leitor->captura() != 0) {
        leitor->fecha(LeitorDigital::AutoDispositivo);
        ui::Dialogs::error(QStringLiteral("Erro de execução"));
        return {};
    }
    if (leitor->fecha(LeitorDigital::AutoDispositivo) != 0) {
        ui::Dialogs::error(QStringLiteral("Erro ao fechar dispositivo biométrico"));
        return {};
    }
    if (leitor->identifica(leitor->modeloTexto(), nivelSeguranca) != 0 || leitor->usuarioIdentificado().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Erro ao identificar usuário"));
        return {};
    }
    return leitor->usuarioIdentificado();
}

QString CadastraModeloDigital(const QString& codigo, const QList<ModeloDigital>& conhecidos)
{
    using devices::LeitorDigital;
    std::unique_ptr<LeitorDigital> leitor = LeitorDigital::cria();
    for (const ModeloDigital& m : conhecidos)
        leitor->adicionaIndice(m.modelo, m.codigo);
    const int aberto = leitor->abre(LeitorDigital::AutoDispositivo);
    if (aberto != 0 && aberto != LeitorDigital::JaAberto) {
        ui::Dialogs::error(QStringLiteral("Erro ao Tentar Acessar Dispositivo"));
        return {};
    }
    const bool capturou = leitor->cadastra(codigo) == 0;
    leitor->fecha(LeitorDigital::AutoDispositivo);
    if (!capturou) {
        ui::Dialogs::error(QStringLiteral("Erro de captura da impressão Digital"));
        return {};
    }
    const QString modelo = leitor->modeloTexto();
    if (leitor->identifica(modelo, 5) == 0) {
        ui::Dialogs::error(QStringLiteral("Digital cadastrada"));
        return {};
    }
    if (leitor->adicionaIndice(modelo, codigo) != 0) {
        ui::Dialogs::error(QStringLiteral("Falha no Registro da Digital"));
        return {};
    }
    return modelo;
}
