// The base of every class of the TISS model: `Assign` copies another object of the same
// class (or of one derived from it) into this one, sub-objects by content; from any other
// source it copies nothing and raises the conversion error.
#pragma once

#include <QString>
#include <stdexcept>

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual QString ClassName() const = 0;
    virtual void Assign(const TPersistent* Source) { AssignError(Source); }

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;

    [[noreturn]] void AssignError(const TPersistent* Source) const;

    // The source as the target's class, or the conversion error.
    template <class T>
    const T& fonteDe(const TPersistent* Source) const
    {
        const auto* fonte = dynamic_cast<const T*>(Source);
        if (!fonte)
            AssignError(Source);
        return *fonte;
    }
};

// Declares the name and the whole copy of a model class whose properties all are copied.
#define TISS_PERSISTENTE(Classe)                                                         \
    QString ClassName() const override { return QStringLiteral(#Classe); }              \
    void Assign(const TPersistent* Source) override { *this = fonteDe<Classe>(Source); }
