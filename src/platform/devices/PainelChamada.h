// The waiting-room call panel: a display program listening on a TCP port that shows (and
// may announce) the patient called and where to go. One connection carries one message,
// the text's Windows-1252 bytes only (no length, terminator or line end); nothing is read
// back, and a call that has not left within two seconds is abandoned.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace devices {

// How the bytes reach a panel; the tests install a double that records them.
class PainelChamada {
public:
    virtual ~PainelChamada() = default;
    // One connection, the bytes, close. False when the panel could not be reached or the
    // bytes did not all leave within the prazo.
    virtual bool envia(const QString& endereco, quint16 porta, const QByteArray& bytes) = 0;
};

class PainelChamadaTcp : public PainelChamada {
public:
    bool envia(const QString& endereco, quint16 porta, const QByteArray& bytes) override;
};

// Records each message; refuses every one while `recusa` is set.
class PainelChamadaSimulado : public PainelChamada {
public:
    struct Mensagem {
        QString endereco;
        quint16 porta;
        QByteArray bytes;
    };
    std::vector<Mensagem> mensagens;
    bool recusa = false;
    bool envia(const QString& endereco, quint16 porta, const QByteArray& bytes) override;
};

// The three messages and the panel every sender uses.
struct ProtocoloPainelChamada {
    static constexpr int kPrazoMs = 2000;
    static constexpr quint16 kPortaPadrao = 2411;

    // "MD*" + office + name: the patient is called to an office.
    static QByteArray Consultorio(const QString& consultorio, const QString& nome);
    // name + ";" + room: the patient of an appointment is called to a room.
    static QByteArray Sala(const QString& nome, const QString& sala);
    // "CR*" + name: the patient is called to the risk classification.
    static QByteArray ClassificacaoRisco(const QString& nome);

    // The process's panel: TCP until another is installed; null puts TCP back.
    static PainelChamada& painel();
    static void instala(PainelChamada* painel);
    static bool envia(const QString& endereco, quint16 porta, const QByteArray& bytes)
    {
        return painel().envia(endereco, porta, bytes);
    }
};

}  // namespace devices
