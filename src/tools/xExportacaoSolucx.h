// The satisfaction-survey export of a discharged attendance (the service SOLUCX): its store
// (the care unit), customer (the patient), employee (the responsible professional) and
// transaction (the attendance), each created once at the service, which answers with the
// identifier cached in the program's own SOLUCX columns.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

struct ConfiguracaoSolucx {
    QString endereco;       // the service's base address (SOLUCXURL); the paths are appended
    QString chaveApi;       // TOKENSOLUCX
    QString tokenUsuario;   // SOLUCXUSERTOKEN
    QString jornada;        // SOLUCXJORNADA
};
// The installation's settings, read from the parameter rows.
ConfiguracaoSolucx LeConfiguracaoSolucx();

class ExportacaoSolucx {
public:
    // `mostra` receives each request body and each reply, as the form's memo shows them.
    ExportacaoSolucx(ConfiguracaoSolucx configuracao, std::function<void(const QString&)> mostra);

    // The attendance Dados.CPS1 stands on exported. False when a step failed: its message
    // was shown, nothing was cached for it and what the earlier steps cached stays.
    bool Executa();

    // The identifier of a reply: its member "id" as an integer; none for a reply that is
    // not JSON or holds no usable "id".
    static std::optional<qint64> Identificador(const QByteArray& resposta);

private:
    std::optional<qint64> envia(const QString& caminho, const QByteArray& corpo, const QString& etapa);
    std::optional<qint64> loja();

    ConfiguracaoSolucx c_;
    std::function<void(const QString&)> mostra_;
};
