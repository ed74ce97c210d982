// Identification and enrolment of fingerprints through the reader, with the program's
// messages. Templates are kept as text in USUARIOS_DIGITAL (USERID, TEXTENCODEFIR).
#pragma once

#include <QList>
#include <QString>
#include <functional>

struct ModeloDigital {
    QString modelo;    // the template as text
    QString codigo;    // the person's code
};

// The templates of the active users; with `comBloqueados` also those of blocked users
// (the login tells them they are blocked). Deactivated users' templates never.
QList<ModeloDigital> ModelosDigitaisUsuarios(bool comBloqueados = false);

// The templates of a table other than USUARIOS (its name in capitals): the registries,
// above this module, assign the reader; unassigned, such a table has none.
std::function<QList<ModeloDigital>(const QString& tabela)>& ModelosDigitaisOutrasTabelas();
// The templates of a table: USUARIOS' active users, any other through the reader above.
QList<ModeloDigital> ModelosDigitais(const QString& tabela);

// Reads a finger and returns the code of the matching template at `nivelSeguranca`, or
// an empty text after the message of the step that failed: "Erro na inicialização"
// (a template that would not load; the others still do), "Erro ao abrir dispositivo
// biométrico", "Erro de execução", "Erro ao fechar dispositivo biométrico", "Erro ao
// identificar usuário".
QString IdentificaDigital(const QList<ModeloDigital>& modelos, int nivelSeguranca = 6);

// Enrols a finger for `codigo`: the template, or empty after the message of the failing
// step ("Erro ao Tentar Acessar Dispositivo", "Erro de captura da impressão Digital",
// "Digital cadastrada" for a finger that is already known, "Falha no Registro da Digital").
QString CadastraModeloDigital(const QString& codigo, const QList<ModeloDigital>& conhecidos);
