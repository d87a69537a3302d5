#pragma once
// Run-time errors that a shared routine passes to the form that called it,
// with the number and description the form's own handling shows.

#include <QString>
#include <stdexcept>

constexpr int ErroEstouro = 6;               // a number beyond what an amount or a column holds
constexpr int ErroDivisaoPorZero = 11;
constexpr int ErroTiposIncompativeis = 13;   // a text that is not a date or number
constexpr int ErroUsoInvalidoNull = 94;
constexpr int ErroValorInvalido = 380;      // a control refuses the value written into it
constexpr int ErroItemNaoEncontrado = 3265;  // a column the result does not have
constexpr int ErroObjetoAberto = 3705;       // connection already open
constexpr int ErroComandoBanco = -2147217900; // a statement the server refused
constexpr int ErroGeralBanco = -2147467259;   // connection and driver failures

class ErroExecucao : public std::runtime_error {
public:
    ErroExecucao(int numero, const QString& descricao, int nativo = 0)
        : std::runtime_error(descricao.toStdString()), numero_(numero), descricao_(descricao), nativo_(nativo) {}
    int numero() const { return numero_; }
    const QString& descricao() const { return descricao_; }
    // The server's own error number of a failed statement (1213 a deadlock), 0 when none.
    int nativo() const { return nativo_; }

private:
    int numero_;
    QString descricao_;
    int nativo_;
};
