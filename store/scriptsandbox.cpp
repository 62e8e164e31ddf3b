/*
 * Turns the checks and dry runs of extension scripts into requests for the worker pool and their
 * replies into lines. A script over maxScriptBytes is refused here, before any worker sees it. An
 * answered reply gives its own lines; any other status gives one prefixed line saying why there is
 * no answer. run blocks until the lines come, submit hands them to a sandbox thread, and submitFor
 * passes them on to the main thread. The mock prelude and the identifier test used inside the
 * worker are also defined here.
 */
#include "store/scriptsandbox.h"

#include "store/jsengine.h"
#include "store/scriptworker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QString>

#include <thread>

namespace ScriptSandbox {

// 902 bytes. A function argument shows as "ƒ"; "ask" and "say" call their
// callback at once, so the calls made inside it are recorded after them.
const std::string_view mockPrelude = R"js(var __calls = [];
function __api(name) {
  function text(a) {
    if (typeof a === 'function') return 'ƒ';
    var json = JSON.stringify(a);
    return json === undefined ? '' : json;
  }
  return new Proxy({}, { get(target, key) {
    return function (...args) {
      var fn = args[args.length - 1];
      __calls.push(name + '.' + String(key) + '(' + args.map(text).join(', ') + ')');
      if (typeof fn === 'function') {
        if (key === 'ask') fn('(AI の答え)', null);
        if (key === 'say') fn();
      }
      if (key === 'value') return 0.5;
      if (key === 'text' || key === 'choice') return '';
      if (key === 'voices') return [{ id: 'kyoko', name: 'Kyoko', lang: 'ja-JP', quality: 'default' }];
    };
  } });
}
var tov = __api('tov'), glm = __api('glm'), snv = __api('snv');
var console = {
  log: function (s) { __calls.push('console.log(' + JSON.stringify(s) + ')'); }
};)js";

// Built during static initialisation from maxRecordedCalls, so with 1000 it reads "(記録は 1000
// 件まで…)". The record limit puts it where the 1001st call would go.
const std::string recordingStopped =
    "(記録は " + std::to_string(maxRecordedCalls) + " 件までです。この先の呼び出しは記録していません)";

namespace {

std::string tooLong()
{
    // maxScriptBytes is 1 << 20, so the message names 1024 KiB.
    return "スクリプトが長すぎます (" + std::to_string(maxScriptBytes / 1024) + " KiB まで)";
}

// What the worker could not answer itself, after the given prefix.
std::string unanswered(const ScriptWorker::Reply &reply)
{
    // Only the statuses listed get their own text. Every other status, failed included, reads as
    // an engine that stopped partway through.
    switch (reply.status) {
    case ScriptWorker::Status::stoppedForTime:
        return JsEngine::stopText(JsStop::time);
    case ScriptWorker::Status::stoppedForMemory:
        return JsEngine::stopText(JsStop::memory);
    case ScriptWorker::Status::unavailable:
        return "JavaScript エンジンを起動できません";
    case ScriptWorker::Status::notInstalled:
        return "スクリプトを確かめるプログラム orbel-script-worker が見つかりません";
    default:
        return "JavaScript エンジンが途中で止まりました";
    }
}

// A dry run reports with "⚠︎ ", a check with "スクリプト: ".
const std::string &prefixOf(ScriptWorker::Job kind)
{
    return kind == ScriptWorker::Job::tryRun ? warningPrefix : scriptPrefix;
}

Lines linesOf(ScriptWorker::Job kind, ScriptWorker::Reply reply)
{
    // An empty list passes through unchanged: for a check, it means no problems.
    if (reply.status == ScriptWorker::Status::answered)
        return std::move(reply.lines);
    return {prefixOf(kind) + unanswered(reply)};
}

} // namespace

void warm() { ScriptWorker::warm(); }

Job syntaxJob(const std::string &script) { return {ScriptWorker::Job::syntax, script, {}, {}}; }

Job errorsJob(const std::string &script, const std::vector<std::string> &runs)
{
    return {ScriptWorker::Job::errors, script, {}, runs};
}

Job tryRunJob(const std::string &script, const std::string &function)
{
    return {ScriptWorker::Job::tryRun, script, function, {}};
}

Lines run(const Job &job)
{
    // This counts UTF-8 bytes, so a script of exactly 1 MiB is still run.
    if (job.script.size() > maxScriptBytes)
        return {prefixOf(job.job) + tooLong()};
    return linesOf(job.job, ScriptWorker::run(job));
}

void submit(Job job, Answered answered)
{
    const ScriptWorker::Job kind = job.job;
    if (job.script.size() > maxScriptBytes) {
        // Refused before it reaches a worker, and answered like the rest.
        std::thread([line = prefixOf(kind) + tooLong(), answered = std::move(answered)] { answered({line}); }).detach();
        return;
    }
    // `kind` was read before `job` was moved, since the reply alone cannot say which prefix
    // applies.
    ScriptWorker::submit(std::move(job), [kind, answered = std::move(answered)](ScriptWorker::Reply reply) {
        answered(linesOf(kind, std::move(reply)));
    });
}

void submitFor(QObject *receiver, Job job, Answered answered)
{
    // The QPointer turns null when the receiver is destroyed. It is copied into each lambda, so no
    // lambda holds a dangling raw pointer.
    QPointer<QObject> guard(receiver);
    submit(std::move(job), [guard, answered = std::move(answered)](Lines lines) {
        // The application object lives on the main thread; the guard is
        // looked at there, where the receiver lives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, answered, lines = std::move(lines)]() mutable {
                // The test runs on the main thread just before the call, so a receiver destroyed
                // while the job ran gets nothing.
                if (guard)
                    answered(std::move(lines));
            },
            Qt::QueuedConnection);
    });
}

std::vector<std::string> syntax(const std::string &script) { return ScriptSandbox::run(syntaxJob(script)); }

std::vector<std::string> errors(const std::string &script, const std::vector<std::string> &runs)
{
    return ScriptSandbox::run(errorsJob(script, runs));
}

std::vector<std::string> tryRun(const std::string &script, const std::string &function)
{
    return ScriptSandbox::run(tryRunJob(script, function));
}

bool isFunctionName(const std::string &name)
{
    // ECMAScript's IdentifierName without escapes: ID_Start or "$" or "_",
    // then ID_Continue, "$", ZWNJ or ZWJ.
    static const QRegularExpression identifier(
        QStringLiteral("\\A[\\p{L}\\p{Nl}$_][\\p{L}\\p{Nl}\\p{Mn}\\p{Mc}\\p{Nd}\\p{Pc}$\\x{200C}\\x{200D}]*\\z"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Invalid UTF-8 decodes to replacement characters, so re-encoding no longer gives the same
    // bytes. For example, a lone 0xFF byte fails here.
    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (text.toUtf8().toStdString() != name)
        return false; // malformed UTF-8
    // \A and \z anchor the pattern to the whole name. "$go_1" matches, while "2go", "a.b" and the
    // empty name do not.
    return identifier.match(text).hasMatch();
}

} // namespace ScriptSandbox
