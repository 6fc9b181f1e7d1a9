import js from '@eslint/js';
import globals from 'globals';

// The page's globals, published by the six bundles in load order.
const PAGE_GLOBALS = {
  Engine: 'readonly',
  I18n: 'readonly',
  Feedback: 'readonly',
  App: 'readonly',
};

// Set by the build: true in the test build of the page only.
const BUILD_CONSTANTS = { TEST_HOOKS: 'readonly' };

export default [
  { ignores: ['build/', 'node_modules/', 'host/build/', 'test-results/', 'playwright-report/'] },
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 2022, sourceType: 'module' },
    rules: {
      'no-unused-vars': ['error', { argsIgnorePattern: '^_' }],
      eqeqeq: ['error', 'always', { null: 'ignore' }],
      'prefer-const': 'error',
      'no-var': 'error',
    },
  },
  {
    files: ['engine/**', 'calculator/**', 'shell/**', 'tools/**', 'graph/**', 'page/**'],
    languageOptions: { globals: { ...globals.browser, ...PAGE_GLOBALS, ...BUILD_CONSTANTS } },
  },
  {
    files: ['scripts/**', 'bench/**', 'test/**', '*.config.js', 'host/**/*.js', 'host/**/*.mjs'],
    languageOptions: {
      globals: { ...globals.node, ...globals.browser, ...PAGE_GLOBALS, CalcTest: 'readonly' },
    },
  },
];
