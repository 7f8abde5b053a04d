// VBScript of the book's pages, translated to JavaScript that runs on the
// VBScript runtime (runtime.js). The translation covers the language's
// common part: declarations, procedures, the branches and loops, Select
// Case, With, On Error Resume Next, and the calls of procedures, of the
// page's objects and of the runtime's functions. What lies beyond it
// (classes, New, Execute, GoTo) is refused with its line, so that a block
// either runs as written or not at all, and the book check can name it.
// A ByRef parameter (VBScript's default) that the procedure assigns to
// reaches the caller's variable when the argument is one.
//
// compat.vbTranslate(source, globals) gives the text of a function of
// `$vb` (the runtime) and `$g` (the window) that runs the block, and the
// procedures it declares. `globals` (lower-case name -> declared name) holds
// the page's VBScript globals from earlier blocks and gains this block's.

function VbSyntaxError(line, text) {
  var error = new SyntaxError('VBScript line ' + line + ': ' + text);
  error.line = line;
  error.text = text;
  return error;
}

function isLineStart(source, at) {
  return /(^|\n)[ \t]*$/.test(source.slice(Math.max(0, at - 80), at));
}

// Tokens: {t: 'id' | 'num' | 'str' | 'date' | 'op' | 'eol', v, line}; 'eol'
// ends a statement, at a line's end or a colon.
function tokenize(source) {
  var tokens = [];
  var line = 1;
  var i = 0;
  var n = source.length;
  // `spaced`: whitespace stands before the token, which tells "a .b" (an
  // argument inside With) from "a.b".
  function push(t, v) { tokens.push({ t: t, v: v, line: line, spaced: /[ \t]/.test(source[i - 1] || '') }); }
  while (i < n) {
    var c = source[i];
    if (c === '\r') { i++; continue; }
    if (c === '\n') { push('eol', '\n'); line++; i++; continue; }
    if (c === ' ' || c === '\t' || c === '\u00a0') { i++; continue; }
    if (c === ':') { push('eol', ':'); i++; continue; }
    // A comment, or the markup comment that hid a block from old browsers,
    // which IE's VBScript read as one.
    if (c === "'" || source.startsWith('<!--', i) || source.startsWith('-->', i) && isLineStart(source, i)) {
      while (i < n && source[i] !== '\n') i++;
      continue;
    }
    // A line continues after " _".
    if (c === '_' && /^_[ \t]*\r?\n/.test(source.slice(i, i + 40)) && !/[\w]/.test(source[i - 1] || ' ')) {
      i = source.indexOf('\n', i) + 1;
      line++;
      continue;
    }
    if (c === '"') {
      var text = '';
      i++;
      for (;;) {
        if (i >= n || source[i] === '\n') throw VbSyntaxError(line, 'Unterminated string constant');
        if (source[i] === '"') {
          if (source[i + 1] === '"') { text += '"'; i += 2; continue; }
          i++;
          break;
        }
        text += source[i++];
      }
      push('str', text);
      continue;
    }
    if (c === '#') {
      var end = source.indexOf('#', i + 1);
      var inner = end > 0 ? source.slice(i + 1, end) : '';
      if (end < 0 || inner.indexOf('\n') >= 0) throw VbSyntaxError(line, 'Invalid date literal');
      push('date', inner);
      i = end + 1;
      continue;
    }
    var hex = /^&([hH][0-9a-fA-F]+|[oO][0-7]+)&?/.exec(source.slice(i, i + 20));
    if (hex) {
      push('num', parseInt(hex[1].slice(1), /^[hH]/.test(hex[1]) ? 16 : 8));
      i += hex[0].length;
      continue;
    }
    var number = /^(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?/.exec(source.slice(i, i + 40));
    if (number) {
      push('num', parseFloat(number[0]));
      i += number[0].length;
      continue;
    }
    var word = /^([A-Za-z\u0080-\uffff][\w\u0080-\uffff]*|\[[^\]\n]*\])/.exec(source.slice(i, i + 256));
    if (word) {
      var name = word[0][0] === '[' ? word[0].slice(1, -1) : word[0];
      if (/^rem$/i.test(name)) {
        while (i < n && source[i] !== '\n') i++;
        continue;
      }
      push('id', name);
      i += word[0].length;
      continue;
    }
    var op = /^(<>|<=|>=|=<|=>|[-+*/\\^&=<>(),.])/.exec(source.slice(i, i + 2));
    if (op) {
      push('op', op[0] === '=<' ? '<=' : op[0] === '=>' ? '>=' : op[0]);
      i += op[0].length;
      continue;
    }
    throw VbSyntaxError(line, 'Invalid character "' + c + '"');
  }
  push('eol', '\n');
  return tokens;
}

// The binary operators around the comparisons, loosest first.
var LOGICAL = [['imp'], ['eqv'], ['xor'], ['or'], ['and']];
var ARITHMETIC = [['&'], ['+', '-'], ['mod'], ['\\'], ['*', '/']];

// Words that end an expression or a statement's head.
var RESERVED = /^(and|or|not|xor|eqv|imp|mod|is|then|to|step|else|elseif|end|loop|next|wend|case|each|in|until|while)$/i;

function Parser(tokens) {
  this.tokens = tokens;
  this.at = 0;
}

Parser.prototype = {
  peek: function (offset) { return this.tokens[this.at + (offset || 0)]; },
  next: function () { return this.tokens[this.at++]; },
  line: function () { return this.peek().line; },
  fail: function (text) { throw VbSyntaxError(this.line(), text); },
  isWord: function (word, offset) {
    var token = this.peek(offset);
    return token.t === 'id' && token.v.toLowerCase() === word;
  },
  isOp: function (op) { var token = this.peek(); return token.t === 'op' && token.v === op; },
  eatWord: function (word) {
    if (!this.isWord(word)) return false;
    this.at++;
    return true;
  },
  eatOp: function (op) {
    if (!this.isOp(op)) return false;
    this.at++;
    return true;
  },
  wantWord: function (word) { if (!this.eatWord(word)) this.fail('Expected \'' + word + '\''); },
  wantOp: function (op) { if (!this.eatOp(op)) this.fail('Expected \'' + op + '\''); },
  atEnd: function () { return this.peek().t === 'eol'; },
  wantEnd: function () {
    if (!this.atEnd()) this.fail('Expected end of statement');
    this.skipEnds();
  },
  skipEnds: function () { while (this.peek().t === 'eol' && this.at < this.tokens.length - 1) this.at++; },
  name: function () {
    var token = this.peek();
    if (token.t !== 'id' || RESERVED.test(token.v)) this.fail('Expected identifier');
    this.at++;
    return token.v;
  },

  // Statements up to one of `ends` (words checked at a statement's start,
  // "end x" written as "end x").
  block: function (ends) {
    var body = [];
    for (;;) {
      this.skipEnds();
      if (this.at >= this.tokens.length - 1) {
        if (ends.length > 0) this.fail('Expected \'' + ends[ends.length - 1] + '\'');
        return body;
      }
      if (this.atBlockEnd(ends)) return body;
      body.push(this.statement(false));
      if (!this.atEnd()) this.fail('Expected end of statement');
    }
  },
  atBlockEnd: function (ends) {
    var self = this;
    return ends.some(function (end) {
      var words = end.split(' ');
      return words.every(function (word, index) { return self.isWord(word, index); });
    });
  },

  statement: function (inline) {
    var line = this.line();
    var statement = this.statementAt(inline);
    statement.line = line;
    return statement;
  },

  statementAt: function (inline) {
    var token = this.peek();
    if (token.t === 'op' && token.v === '.') return this.simple();
    if (token.t !== 'id') this.fail('Expected statement');
    var word = token.v.toLowerCase();
    if (/^(public|private)$/.test(word) && !this.isWord('sub', 1) && !this.isWord('function', 1)
        && !this.isWord('const', 1)) {
      this.at++;
      return this.dim();
    }
    if (/^(public|private|default)$/.test(word)) {
      this.at++;
      return this.statementAt(inline);
    }
    switch (word) {
    case 'dim': this.at++; return this.dim();
    case 'redim': this.at++; return this.redim();
    case 'const': this.at++; return this.constants();
    case 'sub':
    case 'function':
      if (inline) this.fail('Expected statement');
      this.at++;
      return this.procedure(word);
    case 'if': this.at++; return this.ifStatement();
    case 'for': this.at++; return this.isWord('each') ? this.forEach() : this.forStatement();
    case 'do': this.at++; return this.doStatement();
    case 'while': this.at++; return this.whileStatement();
    case 'select': this.at++; this.wantWord('case'); return this.select();
    case 'with': this.at++; return this.withStatement();
    case 'exit': this.at++; return this.exit();
    case 'on': this.at++; return this.onError();
    case 'set': this.at++; return this.simple(true);
    case 'call': this.at++; return this.simple(false, true);
    case 'erase': this.at++; return { k: 'erase', target: this.postfix(this.name()) };
    case 'option':
      this.at++;
      this.wantWord('explicit');
      return { k: 'nothing' };
    case 'randomize':
      this.at++;
      return { k: 'call', target: { k: 'name', name: 'Randomize' }, args: this.atEnd() ? [] : [this.expression()] };
    case 'class': this.fail('Classes are not supported');
    // falls through: fail throws
    case 'execute':
    case 'executeglobal':
      this.fail(token.v + ' is not supported');
    // falls through: fail throws
    case 'goto':
      this.fail('GoTo is not supported');
    }
    if (RESERVED.test(word)) this.fail('Unexpected \'' + token.v + '\'');
    return this.simple();
  },

  dim: function () {
    var names = [];
    do {
      var name = this.name();
      var dims = null;
      if (this.eatOp('(')) {
        dims = [];
        if (!this.eatOp(')')) {
          do dims.push(this.expression()); while (this.eatOp(','));
          this.wantOp(')');
        }
      }
      names.push({ name: name, dims: dims });
    } while (this.eatOp(','));
    return { k: 'dim', names: names };
  },

  redim: function () {
    var preserve = this.eatWord('preserve');
    var items = [];
    do {
      var name = this.name();
      this.wantOp('(');
      var dims = [];
      do dims.push(this.expression()); while (this.eatOp(','));
      this.wantOp(')');
      items.push({ name: name, dims: dims });
    } while (this.eatOp(','));
    return { k: 'redim', preserve: preserve, items: items };
  },

  constants: function () {
    var items = [];
    do {
      var name = this.name();
      this.wantOp('=');
      items.push({ name: name, expr: this.expression() });
    } while (this.eatOp(','));
    return { k: 'const', items: items };
  },

  procedure: function (kind) {
    var name = this.name();
    var params = [];
    if (this.eatOp('(')) {
      if (!this.eatOp(')')) {
        do {
          var byRef = !this.eatWord('byval');
          if (byRef) this.eatWord('byref');
          var param = this.name();
          var isArray = this.eatOp('(') && (this.wantOp(')'), true);
          params.push({ name: param, byRef: byRef, isArray: isArray });
        } while (this.eatOp(','));
        this.wantOp(')');
      }
    }
    this.wantEnd();
    var body = this.block(['end ' + kind]);
    this.at += 2;
    return { k: 'procedure', kind: kind, name: name, params: params, body: body };
  },

  ifStatement: function () {
    var branches = [];
    var otherwise = null;
    var condition = this.expression();
    this.wantWord('then');
    if (!this.atEnd()) {
      // One line: statements up to Else, then up to the line's end.
      var body = this.inlineStatements(true);
      if (this.eatWord('else')) otherwise = this.inlineStatements(false);
      return { k: 'if', branches: [{ cond: condition, body: body }], otherwise: otherwise };
    }
    for (;;) {
      branches.push({ cond: condition, body: this.block(['elseif', 'else', 'end if']) });
      if (this.eatWord('elseif')) {
        condition = this.expression();
        this.wantWord('then');
        continue;
      }
      if (this.eatWord('else')) {
        if (this.isWord('if')) this.fail('Expected \'End If\'');
        otherwise = this.block(['end if']);
      }
      this.wantWord('end');
      this.wantWord('if');
      return { k: 'if', branches: branches, otherwise: otherwise };
    }
  },

  // A one-line If's statements: separated by colons, ended by the line (or
  // Else, where `stopAtElse`).
  inlineStatements: function (stopAtElse) {
    var body = [];
    for (;;) {
      var token = this.peek();
      if (token.t === 'eol') {
        if (token.v === '\n') return body;
        this.at++;
        continue;
      }
      if (stopAtElse && this.isWord('else')) return body;
      body.push(this.statement(true));
      if (!this.atEnd() && !(stopAtElse && this.isWord('else'))) this.fail('Expected end of statement');
    }
  },

  forStatement: function () {
    var variable = this.name();
    this.wantOp('=');
    var from = this.expression();
    this.wantWord('to');
    var to = this.expression();
    var step = this.eatWord('step') ? this.expression() : null;
    this.wantEnd();
    var body = this.block(['next']);
    this.next();
    if (!this.atEnd()) this.name();
    return { k: 'for', variable: variable, from: from, to: to, step: step, body: body };
  },

  forEach: function () {
    this.next();
    var variable = this.name();
    this.wantWord('in');
    var collection = this.expression();
    this.wantEnd();
    var body = this.block(['next']);
    this.next();
    if (!this.atEnd()) this.name();
    return { k: 'foreach', variable: variable, collection: collection, body: body };
  },

  loopTest: function () {
    if (this.eatWord('while')) return { until: false, cond: this.expression() };
    if (this.eatWord('until')) return { until: true, cond: this.expression() };
    return null;
  },

  doStatement: function () {
    var before = this.loopTest();
    this.wantEnd();
    var body = this.block(['loop']);
    this.next();
    var after = this.loopTest();
    if (before && after) this.fail('Loop without Do test');
    return { k: 'do', before: before, after: after, body: body };
  },

  whileStatement: function () {
    var condition = this.expression();
    this.wantEnd();
    var body = this.block(['wend']);
    this.next();
    return { k: 'do', before: { until: false, cond: condition }, after: null, body: body };
  },

  select: function () {
    var subject = this.expression();
    this.wantEnd();
    var cases = [];
    var otherwise = null;
    for (;;) {
      this.skipEnds();
      if (this.eatWord('end')) {
        this.wantWord('select');
        return { k: 'select', subject: subject, cases: cases, otherwise: otherwise };
      }
      this.wantWord('case');
      if (this.eatWord('else')) {
        otherwise = this.block(['end select']);
        continue;
      }
      var tests = [];
      do {
        if (this.eatWord('is')) {
          var op = this.next();
          if (op.t !== 'op' || !/^(=|<>|<|>|<=|>=)$/.test(op.v)) this.fail('Expected comparison');
          tests.push({ op: op.v, expr: this.expression() });
          continue;
        }
        var value = this.expression();
        if (this.eatWord('to')) {
          tests.push({ from: value, to: this.expression() });
        } else {
          tests.push({ op: '=', expr: value });
        }
      } while (this.eatOp(','));
      cases.push({ tests: tests, body: this.block(['case', 'end select']) });
    }
  },

  withStatement: function () {
    var subject = this.expression();
    this.wantEnd();
    var body = this.block(['end with']);
    this.at += 2;
    return { k: 'with', subject: subject, body: body };
  },

  exit: function () {
    var what = this.next();
    if (what.t !== 'id' || !/^(sub|function|for|do)$/i.test(what.v)) this.fail('Expected \'Sub\', \'Function\', \'For\' or \'Do\'');
    return { k: 'exit', what: what.v.toLowerCase() };
  },

  onError: function () {
    this.wantWord('error');
    if (this.eatWord('resume')) {
      this.wantWord('next');
      return { k: 'onerror', resume: true };
    }
    this.wantWord('goto');
    var target = this.next();
    if (target.t !== 'num' || target.v !== 0) this.fail('On Error GoTo a label is not supported');
    return { k: 'onerror', resume: false };
  },

  // An assignment or a call: "a.b(1) = x", "Set a = b", "foo 1, 2",
  // "obj.Method", "Call foo(1)".
  simple: function (isSet, isCall) {
    var target;
    if (this.isOp('.')) {
      target = this.postfix(null);
    } else {
      target = this.postfix(this.name());
    }
    if (this.eatOp('=')) return { k: 'assign', target: target, expr: this.expression(), isSet: Boolean(isSet) };
    if (isSet) this.fail('Expected \'=\'');
    // Without Call, "foo(a)" and "foo (a), b" pass their first argument in
    // parentheses, by value; "Call foo(a)" calls with the parentheses.
    var inParentheses = target.k === 'index' && target.args.length === 1 && !isCall;
    if (this.atEnd() || this.isWord('else')) {
      if (inParentheses) return { k: 'call', target: target.target, args: [{ k: 'paren', a: target.args[0] }] };
      if (target.k === 'index') return { k: 'call', target: target.target, args: target.args };
      return { k: 'call', target: target, args: [] };
    }
    // Arguments without parentheses.
    var args = [];
    if (target.k === 'index' && target.args.length === 1 && this.isOp(',')) {
      args.push(inParentheses ? { k: 'paren', a: target.args[0] } : target.args[0]);
      target = target.target;
      this.next();
    }
    do args.push(this.isOp(',') ? { k: 'missing' } : this.expression()); while (this.eatOp(','));
    return { k: 'call', target: target, args: args };
  },

  // A name and what follows it: members, calls and indexes.
  postfix: function (name) {
    var expr = name === null ? null : { k: 'name', name: name };
    for (;;) {
      if (this.isOp('.') && !(expr !== null && this.peek().spaced)) {
        this.next();
        var member = this.next();
        if (member.t !== 'id') this.fail('Expected identifier');
        expr = { k: 'member', object: expr, name: member.v };
        continue;
      }
      if (expr !== null && this.isOp('(') && this.tokens[this.at - 1].t === 'id'
          || expr !== null && this.isOp('(') && expr.k === 'index') {
        this.next();
        var args = [];
        if (!this.eatOp(')')) {
          do args.push(this.isOp(',') ? { k: 'missing' } : this.expression()); while (this.eatOp(','));
          this.wantOp(')');
        }
        expr = { k: 'index', target: expr, args: args };
        continue;
      }
      return expr;
    }
  },

  expression: function () { return this.operands(LOGICAL, 0, this.notExpression); },

  // Left-associative binary operators of `levels`, loosest first: each
  // level's operands are the next level's, the last level's `next`'s.
  operands: function (levels, level, next) {
    if (level === levels.length) return next.call(this);
    var left = this.operands(levels, level + 1, next);
    for (;;) {
      var token = this.peek();
      var op = token.t === 'op' || token.t === 'id' ? token.v.toLowerCase() : null;
      if (op === null || levels[level].indexOf(op) < 0) return left;
      this.next();
      left = { k: 'bin', op: op, a: left, b: this.operands(levels, level + 1, next) };
    }
  },

  notExpression: function () {
    if (this.eatWord('not')) return { k: 'un', op: 'not', a: this.notExpression() };
    return this.comparison();
  },

  comparison: function () {
    var left = this.arithmetic();
    for (;;) {
      var token = this.peek();
      if (token.t === 'op' && /^(=|<>|<|>|<=|>=)$/.test(token.v)) {
        this.next();
        left = { k: 'bin', op: token.v, a: left, b: this.arithmetic() };
      } else if (this.isWord('is')) {
        this.next();
        left = { k: 'bin', op: 'is', a: left, b: this.arithmetic() };
      } else {
        return left;
      }
    }
  },

  arithmetic: function () { return this.operands(ARITHMETIC, 0, this.unary); },

  unary: function () {
    if (this.eatOp('-')) return { k: 'un', op: '-', a: this.unary() };
    if (this.eatOp('+')) return this.unary();
    return this.power();
  },

  power: function () {
    var left = this.primary();
    while (this.eatOp('^')) {
      // "2 ^ -1" is allowed.
      var right = this.eatOp('-') ? { k: 'un', op: '-', a: this.primary() } : this.primary();
      left = { k: 'bin', op: '^', a: left, b: right };
    }
    return left;
  },

  primary: function () {
    var token = this.peek();
    switch (token.t) {
    case 'num': this.next(); return { k: 'num', v: token.v };
    case 'str': this.next(); return { k: 'str', v: token.v };
    case 'date': this.next(); return { k: 'date', v: token.v };
    case 'op':
      if (token.v === '(') {
        this.next();
        var inner = this.expression();
        this.wantOp(')');
        return { k: 'paren', a: inner };
      }
      if (token.v === '.') return this.postfix(null);
      break;
    case 'id':
      var word = token.v.toLowerCase();
      if (/^(true|false|nothing|null|empty)$/.test(word)) {
        this.next();
        return { k: 'literal', v: word };
      }
      if (word === 'new') this.fail('New is not supported');
      if (RESERVED.test(word)) break;
      this.next();
      return this.postfix(token.v);
    }
    return this.fail('Expected expression');
  },
};

// The runtime's constants, by lower-case name, that translate to their
// values.
var CONSTANTS = {
  vbokonly: 0, vbokcancel: 1, vbabortretryignore: 2, vbyesnocancel: 3, vbyesno: 4, vbretrycancel: 5,
  vbcritical: 16, vbquestion: 32, vbexclamation: 48, vbinformation: 64,
  vbdefaultbutton1: 0, vbdefaultbutton2: 256, vbdefaultbutton3: 512, vbdefaultbutton4: 768,
  vbapplicationmodal: 0, vbsystemmodal: 4096,
  vbok: 1, vbcancel: 2, vbabort: 3, vbretry: 4, vbignore: 5, vbyes: 6, vbno: 7,
  vbcr: '\r', vblf: '\n', vbcrlf: '\r\n', vbnewline: '\r\n', vbtab: '\t', vbnullstring: '', vbnullchar: '\0',
  vbformfeed: '\f', vbverticaltab: '\v', vbbinarycompare: 0, vbtextcompare: 1,
  vbsunday: 1, vbmonday: 2, vbtuesday: 3, vbwednesday: 4, vbthursday: 5, vbfriday: 6, vbsaturday: 7,
  vbusesystemdayofweek: 0, vbgeneraldate: 0, vblongdate: 1, vbshortdate: 2, vblongtime: 3, vbshorttime: 4,
  vbtrue: -1, vbfalse: 0, vbusedefault: -2,
  vbempty: 0, vbnull: 1, vbinteger: 2, vblong: 3, vbsingle: 4, vbdouble: 5, vbcurrency: 6, vbdate: 7,
  vbstring: 8, vbobject: 9, vberror: 10, vbboolean: 11, vbvariant: 12, vbdataobject: 13, vbbyte: 17,
  vbarray: 8192,
  vbblack: 0, vbred: 255, vbgreen: 65280, vbyellow: 65535, vbblue: 16711680, vbmagenta: 16711935,
  vbcyan: 16776960, vbwhite: 16777215, vbobjecterror: -2147221504,
};

var BINARY_OPS = {
  '+': 'add', '-': 'sub', '*': 'mul', '/': 'div', '\\': 'idiv', mod: 'mod', '^': 'pow', '&': 'cat',
  '=': 'eq', '<>': 'ne', '<': 'lt', '>': 'gt', '<=': 'le', '>=': 'ge', is: 'is',
  and: 'and', or: 'or', xor: 'xor', eqv: 'eqv', imp: 'imp',
};

function quote(text) { return JSON.stringify(String(text)); }

// Writes the JavaScript of a parsed block.
function Emitter(globals, isBuiltin) {
  this.globals = globals;
  this.isBuiltin = isBuiltin;
  this.scope = null;
  this.serial = 0;
  this.procedures = [];
}

Emitter.prototype = {
  temp: function (stem) { return '$' + stem + ++this.serial; },

  // Declarations of a body (Dim, Const, ReDim, and the names assigned or
  // used as loop variables, which VBScript declares implicitly).
  declare: function (body, declareName) {
    var self = this;
    body.forEach(function (statement) {
      switch (statement.k) {
      case 'dim':
      case 'redim':
        (statement.names || statement.items).forEach(function (item) { declareName(item.name); });
        break;
      case 'const':
        statement.items.forEach(function (item) { declareName(item.name); });
        break;
      case 'for':
      case 'foreach':
        declareName(statement.variable);
        break;
      case 'assign':
        if (statement.target.k === 'name') declareName(statement.target.name, true);
        break;
      }
      ['body', 'otherwise'].forEach(function (key) { if (statement[key]) self.declare(statement[key], declareName); });
      (statement.branches || statement.cases || []).forEach(function (branch) { self.declare(branch.body, declareName); });
    });
  },

  program: function (body) {
    var self = this;
    var globals = this.globals;
    // Procedures are the block's globals before its first statement runs.
    body.forEach(function (statement) {
      if (statement.k === 'procedure') globals[statement.name.toLowerCase()] = statement.name;
    });
    this.declare(body.filter(function (statement) { return statement.k !== 'procedure'; }), function (name, implicit) {
      var key = name.toLowerCase();
      if (!implicit || !self.isBuiltin(key)) {
        if (!(key in globals)) globals[key] = name;
      }
    });
    this.scope = { locals: {}, result: null, resume: this.usesOnError(body), loops: [], withs: [] };
    var out = [];
    if (this.scope.resume) out.push('var $resume = false;');
    body.forEach(function (statement) {
      if (statement.k === 'procedure') out.push(self.procedure(statement));
    });
    body.forEach(function (statement) {
      if (statement.k !== 'procedure') out.push(self.statement(statement));
    });
    return out.join('\n');
  },

  usesOnError: function (body) {
    var self = this;
    return body.some(function (statement) {
      if (statement.k === 'onerror') return true;
      if (statement.k === 'procedure') return false;
      return ['body', 'otherwise'].some(function (key) { return statement[key] && self.usesOnError(statement[key]); })
        || (statement.branches || statement.cases || []).some(function (branch) { return self.usesOnError(branch.body); });
    });
  },

  procedure: function (statement) {
    var self = this;
    var outer = this.scope;
    var locals = {};
    var params = statement.params.map(function (param) {
      var js = 'L_' + param.name.toLowerCase();
      locals[param.name.toLowerCase()] = js;
      return js;
    });
    var key = statement.name.toLowerCase();
    var declared = [];
    this.declare(statement.body, function (name, implicit) {
      var lower = name.toLowerCase();
      if (lower in locals || (statement.kind === 'function' && lower === key)) return;
      // An assigned name that is the page's VBScript global stays global.
      if (implicit && (lower in self.globals || self.isBuiltin(lower))) return;
      locals[lower] = 'L_' + lower;
      declared.push('L_' + lower);
    });
    this.scope = {
      locals: locals, result: statement.kind === 'function' ? key : null,
      resume: this.usesOnError(statement.body), loops: [], withs: [],
    };
    this.procedures.push(statement.name);
    var out = ['$g[' + quote(statement.name) + '] = function (' + params.join(', ') + ') {'];
    if (statement.kind === 'function') out.push('var $result;');
    if (declared.length > 0) out.push('var ' + declared.join(', ') + ';');
    if (this.scope.resume) out.push('var $resume = false;');
    // The parameters' last values, for the caller's ByRef arguments.
    if (params.length > 0) out.push('try {');
    statement.body.forEach(function (inner) {
      if (inner.k === 'procedure') throw VbSyntaxError(inner.line, 'Nested procedure');
      out.push(self.statement(inner));
    });
    if (statement.kind === 'function') out.push('return $result;');
    if (params.length > 0) out.push('} finally { $vb.byRef = [' + params.join(', ') + ']; }');
    out.push('};');
    if (params.length > 0) {
      out.push('$g[' + quote(statement.name) + '].vbByRef = '
               + JSON.stringify(statement.params.map(function (param) { return param.byRef; })) + ';');
    }
    this.scope = outer;
    return out.join('\n');
  },

  body: function (statements) {
    var self = this;
    return statements.map(function (statement) { return self.statement(statement); }).join('\n');
  },

  // A statement; where On Error Resume Next may be on, each simple
  // statement's fault is kept in Err and the next statement runs.
  statement: function (statement) {
    var code = this.statementCode(statement);
    var simple = /^(assign|call|dim|redim|const|erase)$/.test(statement.k);
    if (this.scope.resume && simple) {
      return 'try { ' + code + ' } catch ($e) { if (!$resume) throw $e; $vb.Err.take($e); }';
    }
    return code;
  },

  statementCode: function (statement) {
    var self = this;
    switch (statement.k) {
    case 'nothing':
      return '';
    case 'dim':
      return statement.names.map(function (item) {
        // A global declared again keeps its value; a first declaration hides
        // an element of the same name, as the variable is Empty.
        var place = self.place(item.name);
        if (!item.dims && place.global) {
          return 'if (!Object.prototype.hasOwnProperty.call($g, ' + quote(place.global) + ')) $g[' + quote(place.global) + '] = undefined;';
        }
        if (!item.dims) return '';
        return self.assignName(item.name, '$vb.makeArray([' + item.dims.map(self.expr, self).join(', ') + '])');
      }).join(' ');
    case 'redim':
      return statement.items.map(function (item) {
        var dims = '[' + item.dims.map(self.expr, self).join(', ') + ']';
        var value = statement.preserve ? '$vb.redim(' + self.nameValue(item.name) + ', ' + dims + ')' : '$vb.makeArray(' + dims + ')';
        return self.assignName(item.name, value);
      }).join(' ');
    case 'const':
      return statement.items.map(function (item) { return self.assignName(item.name, self.expr(item.expr)); }).join(' ');
    case 'erase':
      return this.assign(statement.target, '$vb.erase(' + this.expr(statement.target) + ')');
    case 'assign':
      return this.assign(statement.target, this.expr(statement.expr));
    case 'call':
      return this.call(statement.target, statement.args, true) + ';';
    case 'if':
      return statement.branches.map(function (branch, index) {
        return (index > 0 ? ' else ' : '') + 'if ($vb.bool(' + self.expr(branch.cond) + ')) {\n' + self.body(branch.body) + '\n}';
      }).join('') + (statement.otherwise ? ' else {\n' + this.body(statement.otherwise) + '\n}' : '');
    case 'for':
      return this.forStatement(statement);
    case 'foreach':
      return this.loop('for', function (label) {
        var item = self.temp('item');
        return label + ': for (var ' + item + ' of $vb.each(' + self.expr(statement.collection) + ')) {\n'
          + self.assignName(statement.variable, item) + '\n' + self.body(statement.body) + '\n}';
      });
    case 'do':
      return this.loop('do', function (label) {
        function test(loopTest) {
          var value = '$vb.bool(' + self.expr(loopTest.cond) + ')';
          return 'if (' + (loopTest.until ? value : '!' + value) + ') break;';
        }
        return label + ': for (;;) {\n' + (statement.before ? test(statement.before) + '\n' : '')
          + self.body(statement.body) + '\n' + (statement.after ? test(statement.after) : '') + '\n}';
      });
    case 'select':
      var subject = this.temp('case');
      var chain = statement.cases.map(function (branch, index) {
        var tests = branch.tests.map(function (test) {
          if (test.from) {
            return '($vb.ge(' + subject + ', ' + self.expr(test.from) + ') && $vb.le(' + subject + ', ' + self.expr(test.to) + '))';
          }
          return '$vb.' + BINARY_OPS[test.op] + '(' + subject + ', ' + self.expr(test.expr) + ')';
        });
        return (index > 0 ? ' else ' : '') + 'if (' + tests.join(' || ') + ') {\n' + self.body(branch.body) + '\n}';
      }).join('');
      var rest = statement.otherwise ? this.body(statement.otherwise) : '';
      if (chain === '') return '{ var ' + subject + ' = ' + this.expr(statement.subject) + ';\n' + rest + '\n}';
      return '{ var ' + subject + ' = ' + this.expr(statement.subject) + ';\n' + chain
        + (rest ? ' else {\n' + rest + '\n}' : '') + '\n}';
    case 'with':
      var holder = this.temp('with');
      this.scope.withs.push(holder);
      var code = '{ var ' + holder + ' = ' + this.expr(statement.subject) + ';\n' + this.body(statement.body) + '\n}';
      this.scope.withs.pop();
      return code;
    case 'exit':
      if (statement.what === 'sub' || statement.what === 'function') {
        if (this.scope.result === null && statement.what === 'function') throw VbSyntaxError(statement.line, 'Invalid \'Exit Function\'');
        return statement.what === 'function' ? 'return $result;' : 'return;';
      }
      for (var i = this.scope.loops.length - 1; i >= 0; i--) {
        if (this.scope.loops[i].kind === statement.what) return 'break ' + this.scope.loops[i].label + ';';
      }
      throw VbSyntaxError(statement.line, 'Invalid \'Exit ' + statement.what + '\'');
    case 'onerror':
      if (!this.scope.resume) return '';
      return statement.resume ? '$resume = true; $vb.Err.Clear();' : '$resume = false; $vb.Err.Clear();';
    case 'procedure':
      throw VbSyntaxError(statement.line, 'Nested procedure');
    }
    throw VbSyntaxError(statement.line, 'Unknown statement');
  },

  loop: function (kind, make) {
    var label = this.temp('loop');
    this.scope.loops.push({ kind: kind, label: label });
    var code = make(label);
    this.scope.loops.pop();
    return code;
  },

  forStatement: function (statement) {
    var self = this;
    return this.loop('for', function (label) {
      var end = self.temp('to');
      var step = self.temp('step');
      var counter = self.nameValue(statement.variable);
      return '{ ' + self.assignName(statement.variable, '$vb.num(' + self.expr(statement.from) + ')') + ' var ' + end
        + ' = $vb.num(' + self.expr(statement.to) + '), ' + step + ' = ' + (statement.step ? '$vb.num(' + self.expr(statement.step) + ')' : '1')
        + ';\n' + label + ': for (; ' + step + ' >= 0 ? ' + counter + ' <= ' + end + ' : ' + counter + ' >= ' + end + '; '
        + self.assignName(statement.variable, counter + ' + ' + step).replace(/;$/, '') + ') {\n'
        + self.body(statement.body) + '\n} }';
    });
  },

  // Where a name lives: a local, the function's result, a VBScript global,
  // or a name the runtime looks up (the page's own, or the runtime's).
  place: function (name) {
    var key = name.toLowerCase();
    if (key in this.scope.locals) return { local: this.scope.locals[key] };
    if (this.scope.result === key) return { local: '$result' };
    if (key in this.globals) return { global: this.globals[key] };
    return { key: key, name: name };
  },

  nameValue: function (name) {
    var place = this.place(name);
    if (place.local) return place.local;
    if (place.global) return '$g[' + quote(place.global) + ']';
    return '$vb.name(' + quote(place.name) + ')';
  },

  assignName: function (name, value) {
    var place = this.place(name);
    if (place.local) return place.local + ' = ' + value + ';';
    if (place.global) return '$g[' + quote(place.global) + '] = ' + value + ';';
    return '$vb.setName(' + quote(place.name) + ', ' + value + ');';
  },

  assign: function (target, value) {
    switch (target.k) {
    case 'name':
      return this.assignName(target.name, value);
    case 'member':
      return '$vb.set(' + this.objectOf(target) + ', ' + quote(target.name) + ', ' + value + ');';
    case 'index':
      return '$vb.setIndex(' + this.expr(target.target) + ', [' + this.args(target.args) + '], ' + value + ');';
    }
    throw VbSyntaxError(0, 'Invalid assignment');
  },

  objectOf: function (member) {
    if (member.object !== null) return this.expr(member.object);
    var withs = this.scope.withs;
    if (withs.length === 0) throw VbSyntaxError(0, 'Invalid use of \'.\' outside With');
    return withs[withs.length - 1];
  },

  args: function (args) {
    var self = this;
    return args.map(function (arg) { return arg.k === 'missing' ? 'undefined' : self.expr(arg); }).join(', ');
  },

  // What takes back a ByRef argument's value: a variable given alone (not
  // in parentheses, which pass it by value); null where no argument is one.
  writers: function (args) {
    var self = this;
    var any = false;
    var writers = args.map(function (arg) {
      if (arg.k !== 'name' || arg.name.toLowerCase() === 'me') return 'null';
      var place = self.place(arg.name);
      if (!place.local && !place.global) return 'null';
      any = true;
      return 'function ($v) { ' + self.assignName(arg.name, '$v') + ' }';
    });
    return any ? '[' + writers.join(', ') + ']' : null;
  },

  // A call of `target` with `args`: a procedure of the page's VBScript, a
  // function of the runtime, a member, or a name the runtime looks up.
  call: function (target, args, isStatement) {
    if (target.k === 'name' && this.scope.result === target.name.toLowerCase()) {
      return '$vb.callValue($g[' + quote(this.globals[this.scope.result]) + '], [' + this.args(args) + '], $g)';
    }
    if (target.k === 'name') {
      var place = this.place(target.name);
      var writers = this.writers(args);
      if (place.global) {
        if (writers) return '$vb.callRef($g[' + quote(place.global) + '], [' + this.args(args) + '], $g, ' + writers + ')';
        return '$vb.callValue($g[' + quote(place.global) + '], [' + this.args(args) + '], $g)';
      }
      if (place.local) return '$vb.index(' + place.local + ', [' + this.args(args) + '])';
      return '$vb.callName(' + quote(place.name) + ', [' + this.args(args) + ']' + (writers ? ', ' + writers : '') + ')';
    }
    if (target.k === 'member') {
      return '$vb.call(' + this.objectOf(target) + ', ' + quote(target.name) + ', [' + this.args(args) + '])';
    }
    if (target.k === 'index' && isStatement && args.length === 0) return this.expr(target);
    return '$vb.index(' + this.expr(target) + ', [' + this.args(args) + '])';
  },

  expr: function (expr) {
    switch (expr.k) {
    case 'num': return String(expr.v);
    case 'str': return quote(expr.v);
    case 'date': return '$vb.dateLiteral(' + quote(expr.v) + ')';
    case 'literal':
      return { 'true': 'true', 'false': 'false', nothing: 'null', 'null': '$vb.Null', empty: 'undefined' }[expr.v];
    case 'paren': return this.expr(expr.a);
    case 'name':
      var key = expr.name.toLowerCase();
      // In a handler, Me is the element whose event it serves.
      if (key === 'me') return 'this';
      var place = this.place(expr.name);
      if (!place.local && !place.global && Object.prototype.hasOwnProperty.call(CONSTANTS, key)) {
        return JSON.stringify(CONSTANTS[key]);
      }
      if (place.local) return place.local;
      if (place.global) return '$vb.value($g[' + quote(place.global) + '], $g)';
      return '$vb.name(' + quote(place.name) + ')';
    case 'member':
      return '$vb.get(' + this.objectOf(expr) + ', ' + quote(expr.name) + ')';
    case 'index':
      return this.call(expr.target, expr.args, false);
    case 'un':
      return (expr.op === 'not' ? '$vb.not(' : '$vb.neg(') + this.expr(expr.a) + ')';
    case 'bin':
      return '$vb.' + BINARY_OPS[expr.op] + '(' + this.expr(expr.a) + ', ' + this.expr(expr.b) + ')';
    case 'missing':
      return 'undefined';
    }
    throw VbSyntaxError(0, 'Invalid expression');
  },
};

// A handler's text: the statements of an element's event attribute or of a
// <script for event> block, run as the body of a Sub.
function handlerBody(body) {
  return [{ k: 'procedure', kind: 'sub', name: '$handler', params: [], body: body, line: 1 }];
}

// `isBuiltin(lowerCaseName)` tells the runtime's own functions, which an
// assignment does not make a global. The result: {code, procedures}, code
// being the body of a function of ($vb, $g).
compat.vbTranslate = function (source, globals, isBuiltin, asHandler) {
  var parser = new Parser(tokenize(String(source)));
  var body = parser.block([]);
  var emitter = new Emitter(globals || {}, isBuiltin || function () { return false; });
  if (asHandler) {
    var handlerGlobals = emitter.globals;
    var code = emitter.procedure(handlerBody(body)[0]).replace(/^\$g\["\$handler"\] = /, 'return ');
    emitter.globals = handlerGlobals;
    return { code: code, procedures: [] };
  }
  var program = emitter.program(body);
  return { code: program, procedures: emitter.procedures };
};
