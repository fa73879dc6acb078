#include "responder.h"

void AddIdentityCommands(TSimCommandTable& box) {
    box.insert(QStringLiteral("Q"),
               {[](TSimState& state, const QString& args) -> std::optional<QByteArray> {
                    if (!args.isEmpty())
                        return std::nullopt;
                    return state.Identity.toLatin1();
                },
                TSimAddressing::OwnAndWildcard});
    // Takes a new identity of 8 characters, asked at the wildcard address only, and answers
    // with it.
    box.insert(QStringLiteral("S"),
               {[](TSimState& state, const QString& args) -> std::optional<QByteArray> {
                    if (args.size() != 8)
                        return std::nullopt;
                    state.Identity = args;
                    return args.toLatin1();
                },
                TSimAddressing::WildcardOnly});
}
